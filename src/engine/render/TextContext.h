#pragma once

#include <cstdint>
#include <pango/pango.h>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

// The one Pango context every label lays out with: fonts, the UI language, and unhinted metrics so
// a layout measured in reference units draws the same at any pixel scale (which is what lets labels
// keep their layouts between frames and between window sizes).
//
// The UI language matters for CJK text: the same code points are drawn with Japanese, Chinese or
// Korean glyph forms depending on it. Main-thread only, like all drawing.
class TextContext {
public:
    static TextContext& Instance();
    ~TextContext();
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    PangoContext* Context() const { return m_Context; }
    // The same fonts and language with the outlines fully hinted to the pixel grid (grey
    // antialiasing), for labels that must read sharp at small sizes. Metrics stay unhinted, so a
    // layout measures the same in either context.
    PangoContext* PixelExactContext() const { return m_PixelExactContext; }

    // The app's language code ("ja", "en", "zh-Hans", "zh-Hant", "ko", "pt-BR", ...).
    const std::string& Language() const { return m_Language; }
    void SetLanguage(std::string_view code);
    // Sets the language of the one context without creating it when nothing has drawn yet (the
    // context is made then, in this language): a program that never draws pays nothing for fonts.
    static void UseLanguage(std::string_view code);
    // The Pango language for an app language code: "zh-Hans" is Simplified Chinese ("zh-cn"),
    // "zh-Hant" Traditional ("zh-tw"); other codes pass through.
    static PangoLanguage* ToPangoLanguage(std::string_view code);

    const std::string& FontFamily() const { return m_FontFamily; }
    // The family list for text in a language (empty: the UI language): the base family, then the CJK
    // face of that language's region. Pango's own choice follows the language only for scripts it
    // thinks the language uses, so Chinese characters in Korean text would otherwise get Japanese
    // forms.
    std::string FamilyFor(std::string_view languageCode) const;
    void SetFontFamily(std::string family);

    // Raised whenever language or font change, so labels rebuild their layouts.
    std::uint64_t Generation() const { return m_Generation; }

private:
    TextContext();

    PangoFontMap* m_FontMap = nullptr;
    PangoContext* m_Context = nullptr;
    PangoContext* m_PixelExactContext = nullptr;
    std::string m_Language = "en";
    std::string m_FontFamily = "Noto Sans";
    std::uint64_t m_Generation = 1;
};

} // namespace Talvorn::Engine
