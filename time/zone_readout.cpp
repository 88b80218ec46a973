/*
 * Composes a zone name and a signed offset according to the display zone setting. The device-zone
 * case subtracts two date-times that TimeDate publishes, and the pinned-place case reads tzData,
 * so both must be up to date first; running in the late update puts this after the clock's own
 * update.
 */
#include "time/zone_readout.h"

#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "platform/arabic_shaper/arabic_shaper.h"
#include "shell/app_data.h"
#include "shell/commons.h"
#include "time/time_date.h"
#include "time/time_type.h"
#include "time/tz_data.h"
#include "ui/text/number_format.h"
#include "ui/text/text_sink.h"

namespace qv {
namespace {

bool arabic() {
  return Commons::main_language == AppLanguage::Arb;
}

std::string shaped(const std::string& s) {
  return platform::ArabicShaper::current().shape(s, false, true);
}

// Hours east of UTC in their shortest form, always signed: "+3", "-3.5", "+0".
std::string signed_hours(double hours) {
  // Negative zero is not below zero, so it takes the plus branch, where "-0" is replaced to avoid
  // "+-0".
  const std::string text = NumberFormat::default_text(static_cast<float>(hours));
  return hours < 0 ? text : "+" + (text == "-0" ? std::string("0") : text);
}

}  // namespace

std::string ZoneReadout::Text() {
  switch (AppData::TimeZone) {
    case static_cast<int32_t>(TimeType::GeoTimezon): {
      // For example, 19800 seconds give 5.5 hours and "+5.5".
      const std::string offset = signed_hours(tzData::Current_TimeZoneOffset / 3600.0);
      if (arabic()) {
        const std::string name = tzData::ArabicName();
        return shaped((name.empty() ? std::string("UTC") : name) + " " + offset);
      }
      const std::string& name = tzData::Current_TimeZoneName;
      return (name.empty() ? std::string("UTC") : name) + " " + offset;
    }
    case static_cast<int32_t>(TimeType::Local): {
      // The local offset in force at the shown moment, custom hours included.
      const double hours = (TimeDate::ModifiedDateTime - TimeDate::UniversalDateTime).total_hours();
      const std::string offset = signed_hours(hours);
      const std::string zone = engine::DateTime::device_zone();
      // A device on UTC itself says so, with only the custom hours after it.
      const bool utc = zone == "UTC" || zone == "Etc/UTC" || zone == "Etc/GMT";
      // On a UTC device, 2 custom hours fail this test and give "UTC +2" below, or the Arabic
      // form.
      if (utc && hours == 0) return "UTC";
      if (arabic()) return shaped("محلي " + offset);
      if (utc) return "UTC " + offset;
      return (zone.empty() ? std::string("Local") : zone) + " " + offset;
    }
    // Covers the same values for which UTC2Modified leaves the time in UTC, so label and clock
    // agree.
    default:
      return "UTC";
  }
}

void ZoneReadout::late_update() {
  TextSink* sink = TextSink::find(object(), TextSink::Kind::Mesh);
  if (!sink) return;
  const std::string text = Text();
  if (sink->text() != text) sink->set_text(text);
}

}  // namespace qv
