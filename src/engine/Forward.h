#pragma once

// Declarations of the engine's types, for headers that only pass them around.

namespace Talvorn::Engine {

class FrameClock;
class ObjectRegistry;
class Runtime;
class Scene;
class SceneLoadOperation;
class ScopedStepHandle;
class ScreenObject;
class ScreenObjectBase;
class Step;
class StepHandle;
class TemplateContext;
struct EndOfFrame;
struct LayoutRect;
struct NextFrame;
struct Seconds;
struct Until;
struct Vector2;
template <class T> class Ref;

} // namespace Talvorn::Engine
