// The kernel's C interface with whatever a caller might pass: each input is a list of calls, each
// call a function picked by one byte with its arguments read from the bytes after it. Doubles come
// as NaN, infinities, zeros, extremes, Julian Days up to 1e12 or any bit pattern; codes as every
// body, event and selector code, their neighbours or any 32-bit value. Outputs are heap blocks of
// the exact size, so a write past a record is caught; the kernel's own blocks are read through and
// freed with FreeAll.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "QorAA.h"

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  bool empty() const { return at_ == end_; }

  uint8_t byte() { return at_ < end_ ? *at_++ : 0; }

  template <class T>
  T raw() {
    uint8_t b[sizeof(T)] = {};
    for (uint8_t& x : b)
      x = byte();
    T out;
    std::memcpy(&out, b, sizeof(T));
    return out;
  }

  // A value worth trying, a Julian Day within 1e12 days, or any bit pattern.
  double real() {
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    static const double kSpecial[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        kInf,
        -kInf,
        0.0,
        -0.0,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        1e12,
        -1e12,
        2451545.0,  // J2000
        2299160.5,  // the first Gregorian day
        1721423.5,  // 0001-01-01
        5373484.5,  // 9999-12-31
        0.5,
        90.0,
        -90.0,
        180.0,
        -180.0,
        360.0,
        24.0,
        1e300,
    };
    constexpr size_t kCount = sizeof kSpecial / sizeof kSpecial[0];
    const uint8_t tag = byte();
    if (tag < kCount) return kSpecial[tag];
    if (tag < 0x90) return 2451545.0 + raw<int32_t>() / 1024.0;  // about +-5.7 million years
    if (tag < 0xc0) return raw<int32_t>() * (1e12 / 2147483648.0);
    if (tag < 0xd0) return raw<int16_t>() / 256.0;  // angles, heights, temperatures
    return raw<double>();
  }

  float real32() { return static_cast<float>(real()); }

  // Every code of the enumerations and their neighbours, or any 32-bit value.
  int32_t code() {
    const uint8_t tag = byte();
    if (tag < 0xe0) return static_cast<int32_t>(tag % 16) - 2;  // -2 .. 13
    return raw<int32_t>();
  }

  int32_t whole() {
    const uint8_t tag = byte();
    if (tag < 0x80) return static_cast<int32_t>(tag) * 100 - 5000 + byte();  // years -5000..7800
    if (tag < 0xc0) return static_cast<int32_t>(byte()) - 100;
    return raw<int32_t>();
  }

  CelestialBodyDetails record() {
    CelestialBodyDetails r;
    r.ApparentGeocentricLongitude = real();
    r.ApparentGeocentricLatitude = real();
    r.ApparentGeocentricDistance = real();
    r.ApparentLightTime = real();
    r.ApparentGeocentricRA = real();
    r.ApparentGeocentricDeclination = real();
    r.TT_JD = real();
    r._DELTA_distance = real();
    r._Raw_distance = real();
    return r;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

// A heap object of exactly one T, so that a write past it is caught.
template <class T>
std::unique_ptr<T> out() {
  return std::make_unique<T>();
}

// Reading every byte makes ASan check the whole block lies inside what was allocated.
volatile uint8_t g_sink;
void touch(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i)
    g_sink = b[i];
}

template <class Record>
void check_block(const Record* data, int32_t count) {
  if (count < 0 || (count == 0) != (data == nullptr)) std::abort();
  touch(data, sizeof(Record) * static_cast<size_t>(count));
}

void check_name(const char* name) {
  if (name == nullptr) std::abort();
  touch(name, std::strlen(name) + 1);
}

// A body record as the kernel fills it for a later call, or one of arbitrary doubles.
CelestialBodyDetails body_record(Bytes& in) {
  if (in.byte() & 1) return in.record();
  CelestialBodyDetails r{};
  const double jd = in.real();
  const int32_t code = in.code(), precision = in.code();
  GetGeocentricRaDecl(jd, code, &r, precision);
  return r;
}

void call(Bytes& in) {
  switch (in.byte() % 22) {
    case 0: {
      const int32_t y = in.whole(), mo = in.code(), d = in.whole(), h = in.whole(), mi = in.whole(),
                    s = in.whole();
      g_sink = static_cast<uint8_t>(std::isnan(GetJulianFromGregorian(y, mo, d, h, mi, s)));
      break;
    }
    case 1: {
      auto y = out<int32_t>(), mo = out<int32_t>(), d = out<int32_t>(), h = out<int32_t>(),
           mi = out<int32_t>(), s = out<int32_t>();
      GetGregorianFromJulian(in.real(), y.get(), mo.get(), d.get(), h.get(), mi.get(), s.get());
      break;
    }
    case 2: {
      auto y = out<int32_t>(), mo = out<int32_t>(), d = out<int32_t>();
      *y = in.whole(), *mo = in.code(), *d = in.whole();
      GregorianToHijry(y.get(), mo.get(), d.get());
      break;
    }
    case 3: {
      auto y = out<int32_t>(), mo = out<int32_t>(), d = out<int32_t>();
      *y = in.whole(), *mo = in.code(), *d = in.whole();
      HijryToGregorian(y.get(), mo.get(), d.get());
      break;
    }
    case 4: {
      const double jd = in.real();
      const int32_t apparent = in.code();
      g_sink = static_cast<uint8_t>(std::isnan(SiderealTime(jd, apparent)));
      break;
    }
    case 5: {
      const double jd = in.real(), ra = in.real(), lon = in.real();
      g_sink = static_cast<uint8_t>(std::isnan(GetLocalHourAngle(jd, ra, lon)));
      break;
    }
    case 6: {
      auto r = out<CelestialBodyDetails>();
      const double jd = in.real();
      const int32_t code = in.code(), precision = in.code();
      GetGeocentricRaDecl(jd, code, r.get(), precision);
      break;
    }
    case 7: {
      auto t = out<Vec2>();
      const CelestialBodyDetails g = body_record(in);
      const double lon = in.real(), lat = in.real(), height = in.real();
      GetTopocentricRaDecl(t.get(), g, lon, lat, height, in.code());
      break;
    }
    case 8: {
      auto h = out<Vec2>();
      const double jd = in.real(), ra = in.real(), dec = in.real(), lon = in.real(),
                   lat = in.real();
      const float pressure = in.real32(), temperature = in.real32();
      Get_Azim_Alt(jd, Vec2{ra, dec}, h.get(), lon, lat, pressure, temperature);
      break;
    }
    case 9: {
      const double h = in.real(), lat = in.real(), dec = in.real();
      g_sink = static_cast<uint8_t>(std::isnan(ParallacticAngle(h, lat, dec)));
      break;
    }
    case 10: {
      const double jd = in.real(), lon = in.real(), lat = in.real();
      const CelestialBodyDetails body = body_record(in);
      g_sink = static_cast<uint8_t>(std::isnan(ParallacticAngle_JD(jd, lon, lat, body)));
      break;
    }
    case 11: {
      RiseTransSetInfo* data = nullptr;
      int32_t count = -1;
      const double jd = in.real();
      const int32_t body = in.code();
      const double lon = in.real(), lat = in.real();
      GetRiseSetTimes(&data, &count, jd, body, lon, lat);
      check_block(data, count);
      for (int32_t i = 0; i < count; ++i)
        check_name(RiseTransitSetTypesToString(data[i].RiseSetTransit_TYPE));
      break;
    }
    case 12: {
      YearMoonPhasesData* data = nullptr;
      int32_t count = -1;
      MoonPhasesOfTheYear(in.whole(), &data, &count);
      check_block(data, count);
      break;
    }
    case 13: {
      YearMoonPerigeeApogeeData* data = nullptr;
      int32_t count = -1;
      MoonPerigeeApogeeOfTheYear(in.whole(), &data, &count);
      check_block(data, count);
      break;
    }
    case 14: {
      auto m = out<double>(), f = out<double>(), pa = out<double>(), phase = out<double>();
      const CelestialBodyDetails sun = body_record(in);
      const CelestialBodyDetails moon = body_record(in);
      GetMoonIllumination(sun, moon, m.get(), f.get(), pa.get(), phase.get(), in.code());
      break;
    }
    case 15: {
      auto f = out<double>(), phase = out<double>(), limb = out<double>(), m = out<double>();
      const CelestialBodyDetails sun = body_record(in);
      const CelestialBodyDetails body = body_record(in);
      const int32_t code = in.code();
      const double jd = in.real();
      GetCbodyMagnitude(sun, body, code, jd, f.get(), phase.get(), limb.get(), m.get(), in.code());
      break;
    }
    case 16: {
      // The interface promises 64 bytes are enough for every selector.
      auto data = std::make_unique<uint8_t[]>(64);
      const double jd = in.real();
      const int32_t selector = in.code();
      const double lon = in.real(), lat = in.real();
      GetPhysicalCbodyData(jd, selector, data.get(), lon, lat);
      break;
    }
    case 17: {
      auto p = out<SolarObserverProperties>();
      const double jd = in.real();
      GetSubObserverSolarPoints(jd, in.code(), p.get());
      break;
    }
    case 18:
      check_name(CbodyToString(in.code()));
      break;
    case 19:
      check_name(RiseTransitSetTypesToString(in.code()));
      break;
    case 20:
      FreeAll();
      break;
    default: {
      // Sun and body at one moment, as the app computes a magnitude.
      const double jd = in.real();
      const int32_t code = in.code();
      CelestialBodyDetails sun{}, body{};
      GetGeocentricRaDecl(jd, 4, &sun, 0);
      GetGeocentricRaDecl(jd, code, &body, 0);
      double f = 0, phase = 0, limb = 0, m = 0;
      GetCbodyMagnitude(sun, body, code, jd, &f, &phase, &limb, &m, 0);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  // A bounded number of calls: one input is a short session, not a whole program run.
  for (int i = 0; i < 16 && !in.empty(); ++i)
    call(in);
  FreeAll();
  return 0;
}
