/*
 * Builds one font map with two Pango contexts on it, one unhinted and one fully hinted, and keeps
 * both on the same language. Language and font family changes raise a generation number that users
 * of the contexts compare with their own copy. A language chosen before the first Instance() call
 * is parked in a static string, which the constructor picks up.
 */
#include "engine/render/TextContext.h"

#include <algorithm>
#include <cctype>
#include <pango/pangocairo.h>

namespace Talvorn::Engine {

namespace {

TextContext* g_Instance = nullptr;

// The language the context starts in when it is made.
std::string& InitialLanguage() {
    static std::string language = "en";
    return language;
}

} // namespace

TextContext& TextContext::Instance() {
    static TextContext instance;
    return instance;
}

void TextContext::UseLanguage(std::string_view code) {
    if (g_Instance != nullptr) {
        g_Instance->SetLanguage(code);
    } else {
        InitialLanguage() = std::string(code);
    }
}

TextContext::TextContext() {
    m_FontMap = pango_cairo_font_map_new();
    // Both contexts differ only in hint style. Hinted metrics and rounded glyph positions are off
    // in each, since either would tie advances to whole pixels and make the two measure
    // differently.
    const auto makeContext = [this](cairo_hint_style_t hintStyle) {
        PangoContext* context = pango_font_map_create_context(m_FontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, hintStyle);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        return context;
    };
    m_Context = makeContext(CAIRO_HINT_STYLE_NONE);
    m_PixelExactContext = makeContext(CAIRO_HINT_STYLE_FULL);
    // From here on UseLanguage reaches this object directly instead of the parked string.
    g_Instance = this;
    m_Language = InitialLanguage();
    pango_context_set_language(m_Context, ToPangoLanguage(m_Language));
    pango_context_set_language(m_PixelExactContext, ToPangoLanguage(m_Language));
}

TextContext::~TextContext() {
    g_object_unref(m_PixelExactContext);
    g_object_unref(m_Context);
    g_object_unref(m_FontMap);
}

PangoLanguage* TextContext::ToPangoLanguage(std::string_view code) {
    std::string lower(code);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Underscores become hyphens after lowercasing, so "zh_Hant" turns into "zh-hant" and then
    // "zh-tw".
    std::replace(lower.begin(), lower.end(), '_', '-');
    if (lower == "zh-hans" || lower == "zh" || lower == "zh-cn") {
        lower = "zh-cn";
    } else if (lower == "zh-hant" || lower == "zh-tw") {
        lower = "zh-tw";
    }
    return pango_language_from_string(lower.c_str());
}

void TextContext::SetLanguage(std::string_view code) {
    // The codes are compared as written, so another spelling of the same language still raises the
    // generation.
    if (code == m_Language) {
        return;
    }
    m_Language = std::string(code);
    pango_context_set_language(m_Context, ToPangoLanguage(m_Language));
    pango_context_set_language(m_PixelExactContext, ToPangoLanguage(m_Language));
    ++m_Generation;
}

// Works on the normalised tag: "zh-Hant" becomes "zh-tw" and gives "Noto Sans, Noto Sans CJK TC",
// while "en" gives just "Noto Sans" with the default family. The Traditional tags must be tested
// before the general "zh" prefix, which would otherwise claim them for SC.
std::string TextContext::FamilyFor(std::string_view languageCode) const {
    std::string_view pango =
        pango_language_to_string(ToPangoLanguage(languageCode.empty() ? m_Language : languageCode));
    std::string_view region;
    if (pango.starts_with("ja")) {
        region = "JP";
    } else if (pango.starts_with("ko")) {
        region = "KR";
    } else if (pango == "zh-tw" || pango == "zh-hk" || pango == "zh-mo") {
        region = "TC";
    } else if (pango.starts_with("zh")) {
        region = "SC";
    }
    if (region.empty()) {
        return m_FontFamily;
    }
    return m_FontFamily + ", Noto Sans CJK " + std::string(region);
}

void TextContext::SetFontFamily(std::string family) {
    if (family != m_FontFamily) {
        m_FontFamily = std::move(family);
        ++m_Generation;
    }
}

} // namespace Talvorn::Engine
