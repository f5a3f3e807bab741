#pragma once

// Declarations of the drawing layer's types, for headers that only pass them around.

namespace Talvorn::Engine {

class CanvasGroup;
class CapturedImage;
class DrawnIcon;
class Image;
class Mask;
class Renderer;
class RichText;
class Sprite;
class SpriteAsset;
class TextContext;
class TextLabel;
class VisualNode;
struct Color;
struct DrawContext;
struct Shadow;
struct SliceBorder;

} // namespace Talvorn::Engine
