// TouchControl: the user's fingers on the map.
//
// What it does, every frame in its update:
//   - the time wheel: a press within 3.2 world units of RotationCenter, dragged around it, winds
//     the simulated time (TimeDate::EngineOffsetHours), 15° of arc per hour, clockwise forward; a
//     release faster than 3 hours per second leaves time spinning at that speed (TouchSpeed) until
//     the next press or RsetEveryThing();
//   - the angle wheel: a press between 3.2 and 6.2 units, dragged around, turns the disc (and the
//     pin) about its centre; the turn is saved (AppData::viewAngDelta) when it exceeds 0.2°;
//   - the season scale: a press above and to the right of "Moon Ori" (on the plain map) steps the
//     date by whole days while dragged (f_value −3…+3) and cycles the declination paths when
//     tapped;
//   - two fingers: pan and pinch the camera (CamerResize), each behind a dead zone;
//   - two presses inside the disc within 0.3 s on the shown sky dome zoom to it;
//   - OnAnynputCDown / OnAnyInputReleased when input as a whole starts and stops.
//   - location picking (AllowLocationChange): a press inside the disc puts the pin there, and
//     the pin follows the finger while it stays on the disc; the wheels are left alone;
// What it does not do: anything while Commons::DisableAllTouchControl is set; anything with a
// press that the interface took (EventSystem::pointer_over_ui() when it went down, or
// pointer_captured()) or that landed on a control button (MapViewControls); two-finger gestures
// that began over the interface. On a desktop the host turns the mouse wheel and a right-button
// drag into the same two-finger gestures.
//
// Scene set-up — one per scene, on any object created after the disc, and set:
//   LocatinNavigation  the observer's pin object (its position is AppData::position);
// The disc object must carry the tag "Earth" (RotationCenter is its world x, y when this starts,
// the angle wheel turns it about z). Found by name when it starts: "Moon Ori" (SeasonTouchBox),
// "Path visulization" (Path_visulization0nj), "Visual Setting" (MoonPathVisuals). Found by tag
// when needed: "ObserverPos" (the dome's centre) and "Celestial Compass" (the dome, whose
// material's "_WithDome" keyword says it is shown). The main camera is Camera::main(); the
// framing is CamerResize::Instance. All of them may be missing: what needs them is skipped.
//
// The view switches of the control buttons and the layout engine, which sit above the map, come
// through MapViewControls (a plain map while the scene installs none). The declination paths are
// "Visual Setting"'s LatitudePathLineRender, their lines under "Path visulization".
//
//   auto* tc = Object::create("Touch Control")->add_component<TouchControl>();
//   tc->LocatinNavigation = pin;
//   TouchControl::RsetEveryThing();                 // back to the present, no spin, no drag
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "map/smoothing_double.h"

namespace qv {

class LatitudePathLineRender;

// The continuous angle a finger sweeps about a centre, whole turns included.
struct RotatWheel {
  float angle = 0;          // last measured angle, degrees in [0, 360)
  float PrevAng = 0;        // the one before
  float CompRotaAngle = 0;  // whole turns accumulated, a multiple of 360

  // The angle swept from p2 to p1 about origin, counter-clockwise positive, growing past whole
  // turns as long as it is called often enough (less than 100° between calls).
  float GetAngleBetweenPoints(engine::Vec2 p1, engine::Vec2 origin, engine::Vec2 p2);
  void reset() { angle = PrevAng = CompRotaAngle = 0; }
};

class TouchControl : public engine::Cloneable<TouchControl> {
 public:
  static inline TouchControl* Instance = nullptr;
  static inline engine::Vec2 WorldMousPos{};
  static inline engine::Vec2 WorldMousPosOnClick{};
  static inline engine::Vec2 RotationCenter{};
  static inline bool TimeWheelGraped = false;
  static inline bool AngleWheelGraped = false;
  static inline bool SeasonBarGrapped = false;
  // Time-spin speed after a fling, hours per second.
  static inline double TouchSpeed = 0;
  // Season-scale drag strength, −3 … +3; 0 when not dragging.
  static inline float f_value = 0;
  // The pointer lies outside the view's border markers (written by CamerResize every frame).
  static inline bool OutOfBounds = false;
  static inline int zoomCount = 0;
  static inline float FreeZoom = 0;
  static inline float Prev_FreeZoom = 0;
  static inline float FirstDist = 0;

  int CountTouch = 0;
  bool AllowLocationChange = false;
  bool DisableTouchRotate = false;
  engine::Object* LocatinNavigation = nullptr;
  engine::Object* SeasonTouchBox = nullptr;
  engine::Object* Path_visulization0nj = nullptr;
  engine::Object* MoonPathVisuals = nullptr;
  RotatWheel TouchRot;
  float prevAngle = 0;
  float recorded_WheelAngle = 0;
  SmoothingDouble catchAngTouchWheel;
  float SeasonBarDragMag = 0;
  double RecTime = 0;
  bool RecordMouseButtonDownAgain = false;
  bool InputUsd = false;
  engine::Vec2 zoomDeagPos[2]{};
  engine::Vec2 FirstPos{};
  float ZoomDeadZone = 0.2f;
  float DragDeadZone = 0.05f;
  bool deadzongate1 = true;
  bool deadzongat2 = true;

  // Back to the present: no offset, no drag base, no spin, no gesture held.
  static void RsetEveryThing();
  void DisableTropicLines();
  static void ZoomCelestalCompass();
  static void ZoomToOrigin();
  void ZoomLayers(bool StopTouchDisablingTimer);
  void DisableTouchRotatForAsec(float time);
  static void RestZoom(float v) { FreeZoom = Prev_FreeZoom = v; }
  void ChangeLocationNavigation(engine::Vec3 v3);

  // Uniform screen position of a pixel position: both coordinates over the screen width, the
  // centre at 0.
  static engine::Vec2 UniformScreen(engine::Vec2 pixels);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void press();
  void hold();
  void release();
  void two_fingers();
  void FreeDragMovment(bool starting);
  void FreeDragZoom(bool starting);
  void input_activity();
  engine::Routine reset_count_touch();
  engine::Routine enable_rotation_after(float time);
  engine::Object* earth() const;
  // The declination paths' renderer on "Visual Setting", or none.
  LatitudePathLineRender* paths() const;

  bool pressed_ = false;      // the current press is ours (not the interface's)
  bool pin_press_ = false;    // ... and it moves the pin (location picking, inside the disc)
  bool two_live_ = false;     // a two-finger gesture is running
  bool two_over_ui_ = false;  // ... and it began over the interface
  bool any_input_ = false;
  engine::RoutineHandle count_reset_;
  engine::RoutineHandle rotation_pause_;
};

}  // namespace qv
