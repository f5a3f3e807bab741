#include "engine/render/CapturedImage.h"

#include "base/Log.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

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

namespace {

// Screenshots are written often (every `shot` of a script, every picture of the documentation) and
// read back rarely: libpng with the "up" filter and zlib level 2 takes about a fifth of the time of
// Cairo's writer (the default level and adaptive filters) for files about a third larger.
constexpr int kZlibLevel = 2;

struct PngOutput {
    std::vector<std::uint8_t>* bytes = nullptr;
    char error[160] = {}; // libpng's message, copied: it may live on a stack that the longjmp leaves
};

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    output->bytes->insert(output->bytes->end(), data, data + length);
}

void FlushNothing(png_structp) {}

void StorePngError(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->error, sizeof output->error, "%s", message != nullptr ? message : "libpng failed");
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Writes rows of RGB or RGBA bytes (`channels` per pixel) as a PNG. Kept free of C++ objects with
// destructors, as libpng leaves it by longjmp on an error. False on an error, described in `output`.
bool EncodeRows(const std::uint8_t* pixels, int width, int height, int channels, PngOutput& output) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, StorePngError, IgnorePngWarning);
    if (png == nullptr) {
        std::snprintf(output.error, sizeof output.error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        std::snprintf(output.error, sizeof output.error, "libpng could not start");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels + rowBytes * static_cast<std::size_t>(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The PNG file's bytes of premultiplied ARGB32 pixels; false with a description of the failure.
bool Encode(const std::uint8_t* pixels, int width, int height, int stride, std::vector<std::uint8_t>& bytes,
            std::string& error) {
    bytes.clear();
    // Cairo's pixels are premultiplied; PNG's are not. The same rounding as Cairo's own writer, and
    // like it RGB without alpha when every pixel is opaque, so the files show the same pixels.
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4, 4);
            if ((argb >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * channels);
    std::uint8_t* out = rows.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4, 4);
            const unsigned a = argb >> 24;
            unsigned r = (argb >> 16) & 0xFF;
            unsigned g = (argb >> 8) & 0xFF;
            unsigned b = argb & 0xFF;
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 0xFF) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            *out++ = static_cast<std::uint8_t>(r);
            *out++ = static_cast<std::uint8_t>(g);
            *out++ = static_cast<std::uint8_t>(b);
            if (channels == 4) {
                *out++ = static_cast<std::uint8_t>(a);
            }
        }
    }
    PngOutput output;
    output.bytes = &bytes;
    if (!EncodeRows(rows.data(), width, height, channels, output)) {
        error = output.error;
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> CapturedImage::EncodePng() const {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!IsEmpty() && !Encode(m_Pixels.data(), m_Width, m_Height, m_Stride, bytes, error)) {
        Base::Log::Error("[CapturedImage] cannot encode a PNG: " + error);
    }
    return bytes;
}

bool CapturedImage::WritePng(const std::string& path) const {
    if (IsEmpty()) {
        Base::Log::Error("[CapturedImage] nothing to write to \"" + path + "\"");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!Encode(m_Pixels.data(), m_Width, m_Height, m_Stride, bytes, error)) {
        Base::Log::Error("[CapturedImage] cannot write \"" + path + "\": " + error);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Base::Log::Error("[CapturedImage] cannot write \"" + path + "\": " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Base::Log::Error("[CapturedImage] cannot write \"" + path +
                         "\": " + std::strerror(written ? errno : writeError));
        std::remove(path.c_str()); // no half-written picture left behind
        return false;
    }
    return true;
}

} // namespace Talvorn::Engine
