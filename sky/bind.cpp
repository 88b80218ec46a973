/*
 * Builds a plain-text report of what the astronomy kernel computes for a moment that a slider can
 * move. Each update() turns the slider into an offset in seconds, adds it to the present UTC time
 * and hands the moment to Report(), whose text goes to the `text` callback. The object keeps the
 * event lists and one scratch buffer between frames: the lists are filled once, while the buffer
 * is reused for every physical record.
 */
#include "sky/bind.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "sky/text_forms.h"

namespace qv {
namespace {

using text_forms::fixed;
using text_forms::shortest;

std::string one(double v) {
  return fixed(v, 1);
}

// "{0:0.0} {1:0.0}' {2:0.0}\"" of an angle split by DecimalToDMS.
std::string dms(double angle) {
  double d, m, s;
  QorAA::Conversion::DecimalToDMS(angle, d, m, s);
  return one(d) + " " + one(m) + "' " + one(s) + "\"";
}

// A date-time's default text, as the invariant culture writes it: "03/01/2023 00:00:00".
std::string default_text(const engine::DateTime& t) {
  char buf[32];
  // Four-digit years give 19 characters and the terminator, well within the 32 bytes.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month(), t.day(), t.year(),
                t.hour(), t.minute(), t.second());
  return buf;
}

// The caller chooses `Record` and `selector` separately, so each call must pair them. The record
// comes back by value and does not depend on the buffer afterwards.
template <class Record>
Record read(void* buffer, int selector, double jd) {
  return QorAA::GetCbodyPhysicalDescriptions<Record>(buffer, selector, jd, 49.0f, 27.0f);
}

}  // namespace

// The copy starts without a buffer: sharing the pointer would have both destructors free the same
// block. It gets its own from start() or its first update(). The offset and lists are copied, so
// it continues at the same shifted moment.
bind::bind(const bind& other)
    : engine::Cloneable<bind>(other),
      text(other.text),
      slider(other.slider),
      rts(other.rts),
      ymd(other.ymd),
      ympad(other.ympad),
      PhysicalCbodyData(nullptr),
      addedtime(other.addedtime) {}

// Freeing null does nothing, so this also holds after on_destroy() or when start() never ran.
bind::~bind() {
  std::free(PhysicalCbodyData);
}

void bind::start() {
  // 64 bytes is room for eight doubles; the Mars and ring sections of Report() each print eight
  // values of their record. A larger record needs a larger block here.
  if (PhysicalCbodyData == nullptr) PhysicalCbodyData = std::malloc(64);
}

void bind::on_destroy() {
  std::free(PhysicalCbodyData);
  // Cleared so that the destructor does not free the block again and a later update() allocates a
  // new one.
  PhysicalCbodyData = nullptr;
}

void bind::button() {
  QorAA::FreeAll();
}

void bind::reset() {
  // Returns to the present time. The slider is left alone, so one still held moves the offset
  // again on the next update().
  addedtime = 0;
}

void bind::update() {
  // Letting go stops the movement but keeps the offset reached. Done before the sum below, so the
  // frame of the release adds nothing.
  if (engine::Input::pointer_up()) slider = 0;
  // The slider sets a speed, not a position: at 0.5 a frame of 0.02 s adds 1000 s. Scaling by the
  // frame time keeps that speed independent of the frame rate.
  addedtime += slider * 100000.0f * engine::Time::delta_time();
  // Counted from the current time on each frame, so the report keeps following the clock while the
  // slider rests.
  const engine::DateTime t = engine::DateTime::utc_now().add_seconds(addedtime);
  // A copy, or an object updated before start(), has no buffer yet.
  if (PhysicalCbodyData == nullptr) start();
  const std::string report = Report(t, rts, ymd, ympad, PhysicalCbodyData);
  if (text) text(report);
}

// `t` is taken as UTC. The lists are both input and output: one that already has entries is
// printed as it stands, so `rts` keeps the events of the moment it was filled for until the caller
// empties it.
std::string bind::Report(const engine::DateTime& t, std::vector<QorAA::RiseTransSetInfo>& rts,
                         std::vector<QorAA::YearMoonPhasesData>& ymd,
                         std::vector<QorAA::YearMoonPerigeeApogeeData>& ympad, void* physical) {
  const double jd =
      QorAA::GetJulianFromGregorian(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second());
  std::string out;
  auto line = [&out](const std::string& s) { out += s + "\n"; };

  // a. The moment and its Julian Day.
  line(default_text(t) + " JD:" + shortest(jd));
  // b. The Hijri date of the local calendar date.
  const engine::DateTime local = t.to_local_time();
  // These go in as the Gregorian date and are overwritten with the Hijri one.
  int hy = local.year(), hm = local.month(), hd = local.day();
  QorAA::GregorianToHijry(hy, hm, hd);
  line(std::to_string(hy) + "/" + std::to_string(hm) + "/" + std::to_string(hd));
  // c. Sidereal time, Greenwich and at 55.2 degrees east.
  const double gst = QorAA::SiderealTime(jd, true);
  line("Greenwitch Sidereal Time: " + shortest(gst));
  // Sidereal time is in hours and 15 degrees make one hour, so 55.2 degrees add 3.68 hours.
  line("Local Sidereal Time: " + shortest(gst + 55.2 / 15));
  // d. The names of the codes.
  for (int c = 1; c <= 10; ++c)
    line(QorAA::CbodyToSrting(c));
  for (int c = 1; c <= 11; ++c)
    line(QorAA::RiseSetEventsToSrting(c));

  // e. Every body at jd.
  QorAA::CelestialBodyDetails sun{};
  // Fetched before the loop because the magnitude call needs the Sun's position beside that of
  // each body.
  QorAA::GetGeocentricRaDecl(jd, static_cast<int>(QorAA::CBODY::Sun), sun, false);
  for (int c = 1; c <= 9; ++c) {
    QorAA::CelestialBodyDetails g{};
    QorAA::GetGeocentricRaDecl(jd, c, g, false);
    line("=====" + QorAA::CbodyToSrting(c) + "=====");
    line("RA:" + one(g.ApparentGeocentricRA));
    line("DECL:" + one(g.ApparentGeocentricDeclination));
    line("Dist:" + one(g.ApparentGeocentricDistance * QorAA::Conversion::AstronomicalUnitToKm));
    // Right ascension is in hours, so this splits hours: 6.5 reads 6.0 30.0' 0.0".
    line("RA DMS: " + dms(g.ApparentGeocentricRA));
    line("DECL DMS: " + dms(g.ApparentGeocentricDeclination));
    QorAA::Vec2 topo{};
    // The 55.2 degrees of the local sidereal time, here with the opposite sign. The parallactic
    // angle and the azimuth call below must keep the same sign and latitude, or one body's lines
    // would describe two places.
    QorAA::GetTopocentricRaDecl(topo, g, -55.2, 27, 194, false);
    line("Topocentric RA:" + shortest(topo.X));
    line("Topocentric DECL:" + shortest(topo.Y));
    double k = 0, i = 0, chi = 0, m = 0;
    QorAA::GetCbodyMagnitude(sun, g, c, jd, k, i, chi, m, false);
    const double q = QorAA::ParallacticAngle_JD(jd, -55.2, 27, g);
    QorAA::Vec2 hz{};
    // Works from `topo`, so the topocentric position has to be computed first.
    QorAA::Get_Azim_Alt(jd, topo, hz, -55.2, 27, 1010.0f, 10.0f);
    out += "Illuminate Fraction " + one(k) + "\nPhase Angle " + one(i) + "\nBright Limb " +
           one(chi) + "\nMagnitude " + one(m) + "\nParallactic Angle " + one(q) +
           "\nAzimeth: " + one(hz.X) + "\nAltitude:  " + one(hz.Y) + "\n";
    const QorAA::Vec2 geo =
        QorAA::Equatorial2Geographic(gst, g.ApparentGeocentricRA, g.ApparentGeocentricDeclination);
    out += "Geographic Longitude: " + one(geo.X) + "\nGeographic Latitude: " + one(geo.Y) + "\n";
    // Converts back with the same sidereal time, so the result can be compared with the RA and
    // DECL lines above.
    const QorAA::Vec2 back = QorAA::Geographic2Equatorial(gst, geo.X, geo.Y);
    out += "Ra From Longitude: " + one(back.X) + "\nDecl from Latitude: " + one(back.Y) + "\n";
  }

  // f. The physical records at longitude 49, latitude 27.
  using P = QorAA::PhysicalCbody;
  const auto mars =
      read<QorAA::CAAPhysicalMarsDetails>(physical, static_cast<int>(P::PhysicalMars), jd);
  line("=== Physical Mars === ");
  line("DE: " + one(mars.DE));
  line("DS: " + one(mars.DS));
  line("w: " + one(mars.w));
  line("P: " + one(mars.P));
  line("X: " + one(mars.X));
  line("k: " + one(mars.k));
  line("q: " + one(mars.q));
  line("d: " + one(mars.d));
  const auto moon =
      read<QorAA::CAAPhysicalMoonDetails>(physical, static_cast<int>(P::PhysicalMoon), jd);
  line("=== Physical Moon === ");
  line("ldash: " + one(moon.ldash));
  line("bdash: " + one(moon.bdash));
  line("ldash2: " + one(moon.ldash2));
  line("bdash2: " + one(moon.bdash2));
  line("l: " + one(moon.l));
  line("b: " + one(moon.b));
  line("P: " + one(moon.P));
  const auto seleno =
      read<QorAA::CAASelenographicMoonDetails>(physical, static_cast<int>(P::SelengrophicSun), jd);
  line("=== Selengrophic Sun === ");
  line("l0: " + one(seleno.l0));
  line("b0: " + one(seleno.b0));
  line("c0: " + one(seleno.c0));
  const auto psun =
      read<QorAA::CAAPhysicalSunDetails>(physical, static_cast<int>(P::PhysicalSun), jd);
  line("=== Physical Sun === ");
  line("P: " + one(psun.P));
  line("B0: " + one(psun.B0));
  line("L0: " + one(psun.L0));
  const auto jup =
      read<QorAA::CAAPhysicalJupiterDetails>(physical, static_cast<int>(P::PhysicalJupiter), jd);
  line("=== Physical Jupiter === ");
  line("DE: " + one(jup.DE));
  line("DS: " + one(jup.DS));
  line("Geometricw1: " + one(jup.Geometricw1));
  line("Geometricw2: " + one(jup.Geometricw2));
  line("Apparentw1: " + one(jup.Apparentw1));
  line("Apparentw2: " + one(jup.Apparentw2));
  line("P: " + one(jup.P));
  const auto rings =
      read<QorAA::CAASaturnRingDetails>(physical, static_cast<int>(P::PhysicalSaturnRings), jd);
  line("=== Physical SaturnRings=== ");
  line("B: " + one(rings.B));
  line("Bdash: " + one(rings.Bdash));
  line("P: " + one(rings.P));
  line("a: " + one(rings.a));
  line("b: " + one(rings.b));
  line("DeltaU: " + one(rings.DeltaU));
  line("U1: " + one(rings.U1));
  line("U2: " + one(rings.U2));

  // g. The Sun's events at longitude 0, latitude 0; h. the 2023 Moon tables. The lists are
  // filled on the first frame that finds them empty, and kept.
  if (rts.empty()) QorAA::GetRiseTransitSetData(rts, jd, static_cast<int>(QorAA::CBODY::Sun), 0, 0);
  // The year is fixed and does not follow `t`. The table is printed unfiltered, unlike in
  // AstroMain::GetMoonPhaseEvents(), so each line takes its year from the record.
  if (ymd.empty()) QorAA::GetMoonPhasesYearData(ymd, 2023);
  if (ympad.empty()) QorAA::GetMoonSizesYearData(ympad, 2023);
  for (const auto& e : rts) {
    int y, mo, d, h, mi, s;
    // The numbers are printed without padding, so five past six reads 6:5:0. The Julian Day's
    // third decimal is a step of 86.4 s, coarser than this calendar time.
    QorAA::GetGregorianFromJulian(e.JD_Time, y, mo, d, h, mi, s);
    line(QorAA::RiseSetEventsToSrting(e.RiseSetTransit_TYPE) + " - " + std::to_string(y) + ", " +
         std::to_string(mo) + "/" + std::to_string(d) + "  " + std::to_string(h) + ":" +
         std::to_string(mi) + ":" + std::to_string(s) + " " + one(e.altitude) + "-" +
         one(e.azemith) + "    JD:" + fixed(e.JD_Time, 3));
  }
  // These records carry their own calendar fields, so no conversion from a Julian Day is needed.
  for (const auto& p : ymd) {
    line("Phase:" + shortest(p.phase) + "  " + std::to_string(p.year) + "/" +
         std::to_string(p.month) + "/" + std::to_string(p.day) + "  " + std::to_string(p.hour) +
         ":" + std::to_string(p.minute));
  }
  for (const auto& a : ympad) {
    line("Distance:" + shortest(a.distance) + "  " + std::to_string(a.year) + "/" +
         std::to_string(a.month) + "/" + std::to_string(a.day) + "  " + std::to_string(a.hour) +
         ":" + std::to_string(a.minute));
  }
  return out;
}

}  // namespace qv
