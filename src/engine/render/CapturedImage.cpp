#include "engine/render/CapturedImage.h"

#include "base/Log.h"

#include <algorithm>
#include <cstring>

namespace Talvorn::Engine {

CapturedImage CapturedImage::FromSurface(cairo_surface_t* surface) {
    CapturedImage image;
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return image;
    }
    cairo_surface_flush(surface);
    image.m_Width = cairo_image_surface_get_width(surface);
    image.m_Height = cairo_image_surface_get_height(surface);
    image.m_Stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.m_Pixels.assign(data, data + static_cast<std::size_t>(image.m_Stride) * image.m_Height);
    return image;
}

CapturedImage::Pixel CapturedImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
        return {};
    }
    std::uint32_t argb = 0;
    std::memcpy(
        &argb, m_Pixels.data() + static_cast<std::size_t>(y) * m_Stride + static_cast<std::size_t>(x) * 4, 4);
    std::uint8_t a = static_cast<std::uint8_t>(argb >> 24);
    auto channel = [&](int shift) {
        unsigned value = (argb >> shift) & 0xFF;
        return static_cast<std::uint8_t>(a == 0 ? 0 : (value * 255 + a / 2) / a);
    };
    return {channel(16), channel(8), channel(0), a};
}

int CapturedImage::CountDifferentPixels(const CapturedImage& other) const {
    if (m_Width != other.m_Width || m_Height != other.m_Height) {
        return std::max(m_Width * m_Height, other.m_Width * other.m_Height);
    }
    int different = 0;
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            different += PixelAt(x, y) == other.PixelAt(x, y) ? 0 : 1;
        }
    }
    return different;
}

cairo_surface_t* CapturedImage::WrapSurface() const {
    // Cairo only reads the pixels when encoding.
    auto* data = const_cast<unsigned char*>(m_Pixels.data());
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, m_Width, m_Height, m_Stride);
}

std::vector<std::uint8_t> CapturedImage::EncodePng() const {
    std::vector<std::uint8_t> bytes;
    if (IsEmpty()) {
        return bytes;
    }
    cairo_surface_t* surface = WrapSurface();
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

bool CapturedImage::WritePng(const std::string& path) const {
    if (IsEmpty()) {
        Base::Log::Error("[CapturedImage] nothing to write to \"" + path + "\"");
        return false;
    }
    cairo_surface_t* surface = WrapSurface();
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        Base::Log::Error("[CapturedImage] cannot write \"" + path + "\": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace Talvorn::Engine
