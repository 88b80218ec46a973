/*
 * Writes starting values straight into the static fields of the map's classes, after the clock's
 * own reset and before that of the window queue. It destroys no component: it only drops the
 * pointers and values they share, so a scene built afterwards starts from known state. A static
 * field added to one of these classes needs its line here, or its value carries over from one test
 * to the next.
 */
#include "map/map_state.h"

#include "map/camer_resize.h"
#include "map/campass.h"
#include "map/cbodies_flags.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "map/dir_bar.h"
#include "map/earth_sript.h"
#include "map/latitude_path_line_render.h"
#include "map/map_view_controls.h"
#include "map/status_bar.h"
#include "map/touch_control.h"
#include "map/window_queue_state.h"
#include "time/time_state.h"

namespace qv {

void MapState::Reset() {
  TimeState::Reset();  // the view unit, the shown sky and the focus with it
  // With null installed, MapViewControls::current() answers with its plain defaults, so no pointer
  // to a test's controls is left behind.
  MapViewControls::install(nullptr);

  // TouchControl::awake registers itself only while this is null, so it must be cleared for the
  // next scene's instance to take over.
  TouchControl::Instance = nullptr;
  TouchControl::WorldMousPos = TouchControl::WorldMousPosOnClick =
      TouchControl::RotationCenter = {};
  TouchControl::TimeWheelGraped = TouchControl::AngleWheelGraped = false;
  TouchControl::SeasonBarGrapped = false;
  TouchControl::TouchSpeed = 0;
  TouchControl::f_value = 0;
  TouchControl::OutOfBounds = false;
  TouchControl::zoomCount = 0;
  TouchControl::FreeZoom = TouchControl::Prev_FreeZoom = TouchControl::FirstDist = 0;
  LatitudePathLineRender::body_decl_type = 0;
  Campass::CampassEnabled = false;
  Campass::CompassArrowIsFixed = true;

  CamerResize::Instance = nullptr;
  // Touch control limits its free zoom to InitialeResizeValue - MinZoomValue, here 4.91 - 0.82 =
  // 4.09, so these values belong together.
  CamerResize::target_RsizeValue = CamerResize::InitialeResizeValue = 4.91f;
  CamerResize::MinZoomValue = 0.82f;
  CamerResize::ScreenRation = 0.5f;
  CamerResize::InitialPosition = CamerResize::ZoomPosition = {};

  EarthSript::Instance = nullptr;
  EarthSript::mat.reset();
  EarthSript::Center = {};
  EarthSript::EarthInitialScale = {1, 1, 1};
  EarthSript::Celestial_objects.clear();
  // A new object clears the velocity along with the value.
  EarthSript::s2 = SmoothingFloat();
  EarthSript::Render_Earth_black_In_Limit = 0;

  CelestialBodies::cbodies_flag = CbodiesFlags::moon | CbodiesFlags::sun;
  CelestialBodies::cbody_smooth_values.clear();

  CelestialVisualizer::Instance = nullptr;
  CelestialVisualizer::text.reset();
  CelestialVisualizer::CashSprites.clear();
  CelestialVisualizer::SpritePixelsPerUnit = 30.6f;
  CelestialVisualizer::MoonParallacticAngle = 0;
  CelestialVisualizer::Cash_JulianTimeSinceLastUpdate.clear();
  CelestialVisualizer::Cash_SolarObserverProperties.clear();

  DirBar::compass_azm = 0;
  DirBar::azm_container = {};
  DirBar::alt_container = {};
  StatusBar::d = 1;

  WindowQueueState::Reset();
}

}  // namespace qv
