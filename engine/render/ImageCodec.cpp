#include "engine/render/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

std::string SizeText(unsigned width, unsigned height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// ---- PNG ------------------------------------------------------------------------------

bool DecodePNG(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = std::string("bad PNG header: ") + image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > ImageCodec::kMaxSide ||
        image.height > ImageCodec::kMaxSide) {
        error = "PNG size " + SizeText(image.width, image.height) + " is outside 1.." +
                std::to_string(ImageCodec::kMaxSide);
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride stores the rows bottom first.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        error = std::string("bad PNG data: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.hasAlpha = alpha;
    out.rgba = std::move(pixels);
    return true;
}

void AppendToVector(png_structp png, png_bytep bytes, png_size_t length) {
    auto* sink = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    sink->insert(sink->end(), bytes, bytes + length);
}

void NoFlush(png_structp) {}

void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// ---- JPEG -----------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool warned = false;
    char message[JMSG_LENGTH_MAX] = {};
};

void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Corrupt-data warnings (a truncated file among them) count as failures; trace
// messages are dropped.
void JpegMessage(j_common_ptr info, int level) {
    if (level < 0) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        if (!errors->warned) {
            (*info->err->format_message)(info, errors->message);
        }
        errors->warned = true;
    }
}

bool DecodeJPEG(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    std::vector<std::uint8_t> pixels;
    if (setjmp(errors.jump)) {
        error = std::string("bad JPEG data: ") + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 ||
        info.image_width > ImageCodec::kMaxSide || info.image_height > ImageCodec::kMaxSide) {
        error = "JPEG size " + SizeText(info.image_width, info.image_height) + " is outside 1.." +
                std::to_string(ImageCodec::kMaxSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width;
    const std::size_t height = info.output_height;
    pixels.resize(width * height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + (height - 1 - info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.warned) {
        error = std::string("bad JPEG data: ") + errors.message;
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = false;
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace

bool ImageCodec::IsPNG(std::span<const std::uint8_t> data) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0;
}

bool ImageCodec::IsJPEG(std::span<const std::uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool ImageCodec::Decode(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error) {
    if (data.empty()) {
        error = "no image data";
        return false;
    }
    if (IsPNG(data)) {
        return DecodePNG(data, out, error);
    }
    if (IsJPEG(data)) {
        return DecodeJPEG(data, out, error);
    }
    error = "the data is neither PNG nor JPEG";
    return false;
}

std::vector<std::uint8_t> ImageCodec::EncodePNG(const std::uint8_t* pixels, int width, int height,
                                                int channels, bool dropAlpha) {
    std::vector<std::uint8_t> result;
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        return result;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) {
        return result;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(height);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        result.clear();
        return result;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    result.reserve(stride * height / 4);
    png_set_write_fn(png, &result, AppendToVector, NoFlush);
    // Screens are mostly flat colour: the up filter with fast run-length-friendly
    // compression gives files close to the default's size at a fraction of the time.
    png_set_compression_level(png, 2);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    const bool rgbFile = channels == 3 || dropAlpha;
    png_set_IHDR(png, info, width, height, 8, rgbFile ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    for (int y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(pixels + (height - 1 - y) * stride);
    }
    png_set_rows(png, info, rows.data());
    const bool stripFourth = channels == 4 && dropAlpha;
    png_write_png(png, info,
                  stripFourth ? PNG_TRANSFORM_STRIP_FILLER_AFTER : PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return result;
}

std::vector<std::uint8_t> ImageCodec::EncodeJPEG(const std::uint8_t* pixels, int width, int height,
                                                 int channels, int quality) {
    std::vector<std::uint8_t> result;
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        return result;
    }
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = channels;
    info.in_color_space = channels == 4 ? JCS_EXT_RGBX : JCS_RGB;
    jpeg_set_defaults(&info);
    const int clamped = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    jpeg_set_quality(&info, clamped, TRUE);
    if (clamped >= 90) {
        // High quality keeps full colour resolution: halved chroma smears coloured edges.
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + (height - 1 - info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    result.assign(buffer, buffer + size);
    std::free(buffer);
    return result;
}

}  // namespace engine
