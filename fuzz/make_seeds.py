#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/.

The seeds are committed; run this again after changing it. Each seed is a small input in the
format its target's source file describes: well-formed cases the mutations start from.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def words(*w):
    return "\0".join(w)


# kernel: a call is its function's byte, then its arguments (kernel_fuzzer.cpp's Bytes).
J2000, NAN, ZERO, MINUS_ZERO, BIG_JD, LAT90 = 12, 0, 4, 5, 10, 17


def code(c):
    return c + 2


def year(y):
    return bytes([(y + 5000) // 100, (y + 5000) % 100])


write("kernel", "places_of_every_body",
      b"".join(bytes([6, J2000, code(c), code(0)]) for c in range(1, 11)))
write("kernel", "rise_set_sun_and_moon",
      bytes([11, J2000, code(4), ZERO, ZERO, 11, J2000, code(1), ZERO, LAT90]))
write("kernel", "rise_set_odd_moments",
      bytes([11, NAN, code(4), ZERO, ZERO, 11, BIG_JD, code(1), MINUS_ZERO, ZERO]))
write("kernel", "year_tables", bytes([12]) + year(2024) + bytes([13]) + year(2024))
write("kernel", "physical_every_selector",
      b"".join(bytes([16, J2000, code(s), ZERO, ZERO]) for s in range(1, 8)))
write("kernel", "sub_observer_every_body",
      b"".join(bytes([17, J2000, code(c)]) for c in range(1, 11)))
write("kernel", "calendars",
      bytes([0]) + year(2024) + bytes([code(2)]) + year(29) + year(12) + year(0) + year(0)
      + bytes([1, J2000, 2]) + year(2024) + bytes([code(3)]) + year(1) + bytes([3]) + year(1445)
      + bytes([code(9)]) + year(1))
write("kernel", "magnitudes", b"".join(bytes([21, J2000, code(c)]) for c in range(1, 10)))


# settings: one byte n, n bytes of QorS.sdat, the rest Wallpaper.sdat.
def settings_record():
    r = struct.pack("<fiii", 2.1, 3, 0, 1)
    r += struct.pack("<fff", -0.47, 0.77, 0)
    r += struct.pack("<iii", 1, 0, 2)
    r += struct.pack("<dff", 1.7e9, 24.7, 46.7)
    r += struct.pack("<ddd", 0, 0, 0)
    r += struct.pack("<iiiifif", 1, 0, 0, 0, 12.5, 40, 0.5)
    r += struct.pack("<idiiii", 1, 0.25, 0, 1, 0, 0x1FF)
    assert len(r) == 136
    return r


wallpaper = struct.pack("<fffff", 3, 1.5, 0.1, -0.2, 45)
write("settings", "both_files", bytes([136]) + settings_record() + wallpaper)
write("settings", "short_files", bytes([20]) + settings_record()[:20] + wallpaper[:7])
write("settings", "long_files", bytes([140]) + settings_record() + b"\1\2\3\4" + wallpaper + b"x")
write("settings", "no_wallpaper", bytes([136]) + settings_record())


# zone_grid: a mode byte, then a whole file (0) or an inflated body (anything else).
def zone_body(columns, rows, tile, zones, index, blocks):
    b = struct.pack("<HHHH", columns, rows, tile, len(zones))
    for z in zones:
        b += bytes([len(z)]) + z.encode()
    b += b"".join(struct.pack("<I", e) for e in index)
    return b + struct.pack("<I", len(blocks)) + blocks


def zone_file(body):
    return b"QVZG" + struct.pack("<II", 1, len(body)) + zlib.compress(body)


BLOCK = 0x80000000
two_zones = zone_body(4, 2, 2, ["Asia/Riyadh", "Etc/GMT-3"], [0, BLOCK | 0],
                      bytes([1, 1]) + struct.pack("<HH", 0, 1) + bytes([0b1010]))
four_bit = zone_body(16, 8, 8, ["Africa/Cairo", "Europe/Dublin", "Etc/GMT+12"], [1, BLOCK | 0],
                     bytes([4, 2]) + struct.pack("<HHH", 0, 1, 2)
                     + bytes((i * 7 % 3) | (i * 5 % 3) << 4 for i in range(32)))
write("zone_grid", "body_two_zones", b"\1" + two_zones)
write("zone_grid", "body_one_zone", b"\1" + zone_body(8, 4, 4, ["Etc/GMT"], [0, 0], b""))
write("zone_grid", "body_four_bit_block", b"\1" + four_bit)
write("zone_grid", "file_two_zones", b"\0" + zone_file(two_zones))
# Grids the reader once took in: a block whose cells (half a byte) are missing, and a shape whose
# tile index would need 8 GiB.
write("zone_grid", "body_block_without_its_cells",
      b"\1" + zone_body(4, 2, 2, ["Zone/A"], [0, BLOCK | 0], bytes([1, 0, 0, 0])))
write("zone_grid", "body_huge_shape", b"\1" + struct.pack("<HHHH", 65534, 32767, 1, 1) + b"\3UTC")

# input_script: script files as a person writes them.
write("input_script", "every_command", """# type a year into the sample window and pick the planets
tap "Year"                 # an element by its name
type "2024"
key return
tap 0.78 0.36
tap "Window/Toggles/Planets"
drag 0.5 0.8 0.5 0.5 0.4
wait 30
pinch 0.5 0.5 1.5 0.3
wheel 0.5 0.5 -3
key a
key Escape
tap 270 540
""")
write("input_script", "quotes_and_escapes", 'type "say \\"hi\\" \\\\ bye"\ntap "A \\"quoted\\" name" # x\n')
write("input_script", "bom_crlf_blank", "\ufeffwait 1\r\n\r\n   \r\n# only a comment\r\nkey space\r\n")
write("input_script", "an_error_on_line_3", "wait 1\nwait 2\ndrag 0.1 0.2\n")
write("input_script", "arabic_text", 'type "٢٠٢٤ مكة"\n')

# qorvane_command_line: the words of a command line, NUL-separated.
write("qorvane_command_line", "headless_snapshot",
      words("--headless", "--frames", "3", "--screenshot", "shot.png", "--size", "540x1080"))
write("qorvane_command_line", "script_run",
      words("--headless", "--input-script", "s.txt", "--dump-ui", "ui.json", "--log", "-",
            "--now", "2024-06-21T12:00:00.250Z", "--time-zone", "Asia/Riyadh"))
write("qorvane_command_line", "place_and_language",
      words("--place", "24.7136,46.6753", "--lang", "ar", "--data-dir", "/tmp/qv", "--demo-ui"))
write("qorvane_command_line", "help", words("--help"))

# qoraa_commands: the words after "qoraa", NUL-separated.
at = "2024-04-23T20:00:00Z"
write("qoraa_commands", "position_topocentric",
      words("position", "--body", "moon", "--at", at, "--lat", "24.7136", "--lon", "46.6753",
            "--json"))
write("qoraa_commands", "observer", words("observer", "--at", at, "--lat", "-33.9", "--lon", "18.4"))
write("qoraa_commands", "physical",
      words("physical", "--body", "Saturn", "--at", "2024-06-01T00:00:00.5Z", "--csv"))
write("qoraa_commands", "riseset",
      words("riseset", "--body", "sun", "--lat", "69.65", "--lon", "18.96", "--at",
            "2024-06-21T00:00:00Z", "--tz", "Europe/Oslo"))
write("qoraa_commands", "year_tables", words("phases", "2025", "--raw"))
write("qoraa_commands", "apsides_any_year", words("apsides", "-4000", "--any-year", "--json"))
write("qoraa_commands", "calendar_hijri", words("calendar", "--hijri", "1445-09-01"))
write("qoraa_commands", "calendar_date", words("calendar", "--date=-0044-03-15T12:00:00", "--csv"))
write("qoraa_commands", "calendar_jd", words("calendar", "--jd", "2451545.0"))
write("qoraa_commands", "zone", words("zone", "--lat", "53.35", "--lon", "-6.26", "--at", at))
write("qoraa_commands", "sidereal", words("sidereal", "--at", "+12345-01-01T00:00:00Z",
                                          "--any-year"))
write("qoraa_commands", "diagnostics", words("diagnostics", "--at", at))


# weather_xml: the current-weather document, a NUL, the forecast document; read from the recorded
# replies, the forecast cut down to its first three entries.
WEATHER = os.path.join(HERE, "..", "..", "shared", "testdata", "weather")


def weather_reply(name):
    with open(os.path.join(WEATHER, name), "rb") as f:
        return f.read()


def first_entries(forecast, n):
    head, _, rest = forecast.partition(b"<forecast>")
    entries = rest.split(b"</time>")[:n]
    return head + b"<forecast>" + b"</time>".join(entries) + b"</time>\n  </forecast>\n</weatherdata>\n"


current = weather_reply("current_riyadh.xml")
forecast = weather_reply("forecast_riyadh.xml")
write("weather_xml", "riyadh_three_entries", current + b"\0" + first_entries(forecast, 3))
write("weather_xml", "no_humidity_two_entries",
      current + b"\0" + first_entries(weather_reply("forecast_riyadh_no_humidity.xml"), 2))
write("weather_xml", "current_truncated",
      weather_reply("current_riyadh_truncated.xml") + b"\0" + first_entries(forecast, 1))
write("weather_xml", "forecast_cut", current + b"\0" + first_entries(forecast, 2)[:-40])


# weather_cache: the last download's record count (int32), then WeatherData.sdat.
def leb128_string(s):
    data = s.encode()
    n, out = len(data), b""
    while True:
        b = n & 0x7F
        n >>= 7
        out += bytes([b | 0x80 if n else b])
        if not n:
            return out + data


def weather_cache(count, blocks, city="Riyadh", country="SA"):
    body = leb128_string(city) + leb128_string(country) + struct.pack("<ff", 34.3, 16.17)
    for i in range(blocks):
        body += leb128_string("clear sky" if i % 2 else "haze")
        body += struct.pack("<fidi", 20.5 + i, 800 if i % 2 else 721, 2460779.5 + i / 8, 10 + i)
    return struct.pack("<i", count) + body


write("weather_cache", "forty_one_blocks", weather_cache(41, 41))
write("weather_cache", "thirty_nine_blocks", weather_cache(39, 39))
write("weather_cache", "cut_inside_a_block", weather_cache(41, 3)[:-7])
write("weather_cache", "long_city", weather_cache(2, 2, city="R" * 200))
