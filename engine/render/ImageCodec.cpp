/*
 * Turns PNG and JPEG bytes into bottom-row-first RGBA pixels and writes pixels back to either
 * format. Decode picks a decoder by signature; each decoder reads the header, checks the claimed
 * size against the limits and the amount of data, and only then allocates pixels, filling the
 * output struct once decoding has succeeded. The PNG writer and libjpeg report fatal errors by
 * jumping back to a setjmp in the function that called them, which cleans up and returns an empty
 * vector or an error text.
 */
#include "engine/render/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

std::string SizeText(unsigned width, unsigned height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Empty when a `kind` image of the size may be decoded, else why not.
std::string SizeRefusal(const char* kind, unsigned width, unsigned height, std::int64_t maxPixels) {
    // The sides are checked first: 8193 x 1 is refused here whatever the pixel limit, while 8192 x
    // 8192 passes and has to meet maxPixels next.
    if (width == 0 || height == 0 || width > ImageCodec::kMaxSide ||
        height > ImageCodec::kMaxSide) {
        return std::string(kind) + " size " + SizeText(width, height) + " is outside 1.." +
               std::to_string(ImageCodec::kMaxSide);
    }
    if (static_cast<std::int64_t>(width) * height > maxPixels) {
        return std::string(kind) + " size " + SizeText(width, height) + " is more than " +
               std::to_string(maxPixels) + " pixels";
    }
    return {};
}

std::string TooShort(const char* kind, unsigned width, unsigned height) {
    return std::string(kind) + " data is too short for its claimed size " + SizeText(width, height);
}

// ---- PNG ------------------------------------------------------------------------------

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// Whether the file's IDAT chunks are long enough to inflate to the pixel bits its header
// (already accepted by libpng, so present and first) claims. Filter bytes and interlacing
// only add to the inflated size, so the pixel bits alone are a lower bound.
bool PngDataCanHoldImage(std::span<const std::uint8_t> data, unsigned width, unsigned height) {
    constexpr std::size_t kIhdrData = 8 + 8;  // after the signature, chunk length and type
    if (data.size() < kIhdrData + 10) {
        return false;
    }
    // Offsets 8 and 9 in the IHDR data are bit depth and colour type, after the 4-byte width and
    // height; the length check above guarantees both bytes exist.
    const unsigned depth = data[kIhdrData + 8];
    unsigned channels = 1;
    switch (data[kIhdrData + 9]) {
        case 2:
            channels = 3;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            break;  // grey and palette: one sample a pixel
    }
    // Widened before multiplying and rounded up to whole bytes: a 10 x 1 one-bit grey image has 10
    // bits and counts as 2 bytes.
    const std::uint64_t pixelBytes =
        (static_cast<std::uint64_t>(width) * height * channels * depth + 7) / 8;
    std::uint64_t compressed = 0;
    std::size_t at = 8;
    // Walks the chunks, each a 4-byte length, a 4-byte type, the data and a 4-byte CRC. The
    // position never passes the end of the data, so the unsigned subtractions here cannot wrap.
    while (data.size() - at >= 8) {
        const std::uint64_t length = BigEndian32(data.data() + at);
        const std::uint8_t* type = data.data() + at + 4;
        at += 8;
        // A chunk cut off by the end of the file counts only for the bytes that are there, so a
        // large length field cannot raise the total.
        const std::uint64_t present = std::min<std::uint64_t>(length, data.size() - at);
        if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed += present;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        if (present < length || data.size() - at - present < 4) {
            break;
        }
        at += present + 4;  // the data and its CRC
    }
    constexpr std::uint64_t kDeflateBestRatio = 1032;
    // The added 1 keeps the test lenient at the boundary. A 1000 x 1000 RGBA image at 8 bits has
    // 4,000,000 pixel bytes, so 3875 compressed bytes pass (3876 x 1032 = 4,000,032) and 3874 are
    // refused.
    return pixelBytes <= (compressed + 1) * kDeflateBestRatio;
}

bool DecodePNG(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error,
               std::int64_t maxPixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = std::string("bad PNG header: ") + image.message;
        return false;
    }
    error = SizeRefusal("PNG", image.width, image.height, maxPixels);
    if (error.empty() && !PngDataCanHoldImage(data, image.width, image.height)) {
        error = TooShort("PNG", image.width, image.height);
    }
    if (!error.empty()) {
        png_image_free(&image);
        return false;
    }
    // Read before the next line overwrites format, which from then on names the wanted output
    // layout and not the file's. The row stride macro below depends on the new value.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    static_assert(sizeof(Color32) == 4);
    std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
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
    out.pixels = std::move(pixels);
    return true;
}

void AppendToVector(png_structp png, png_bytep bytes, png_size_t length) {
    auto* sink = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    sink->insert(sink->end(), bytes, bytes + length);
}

void NoFlush(png_structp) {}

// libpng requires that an error handler does not return, so this jumps to the setjmp in EncodePNG.
// The message is dropped and the caller sees only an empty result.
void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// ---- JPEG -----------------------------------------------------------------------------

struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to base, and the handlers cast it
    // to JpegErrors to reach the rest.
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
    // Negative levels are warnings. Only the first one's text is kept, and libjpeg carries on
    // until DecodeJPEG looks at the flag.
    if (level < 0) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        if (!errors->warned) {
            (*info->err->format_message)(info, errors->message);
        }
        errors->warned = true;
    }
}

bool DecodeJPEG(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error,
                std::int64_t maxPixels) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    std::vector<Color32> pixels;
    // A libjpeg error raised below returns here through JpegFail with the message already
    // formatted; destroying the decoder frees what libjpeg allocated.
    if (setjmp(errors.jump)) {
        error = std::string("bad JPEG data: ") + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    error = SizeRefusal("JPEG", info.image_width, info.image_height, maxPixels);
    if (error.empty() && info.arith_code) {
        error = "arithmetic-coded JPEG is not supported";
    }
    if (error.empty()) {
        // Every scan codes each MCU of its components in at least one bit.
        const std::uint64_t mcuWidth = 8u * static_cast<unsigned>(info.max_h_samp_factor);
        const std::uint64_t mcuHeight = 8u * static_cast<unsigned>(info.max_v_samp_factor);
        // Partial MCUs at the right and bottom edges count whole. For 1920 x 1080 with 2 x 2
        // sampling an MCU is 16 x 16, giving 120 x 68 = 8160 of them, so fewer than 1020 bytes are
        // refused.
        const std::uint64_t mcus = (info.image_width + mcuWidth - 1) / mcuWidth *
                                   ((info.image_height + mcuHeight - 1) / mcuHeight);
        if (static_cast<std::uint64_t>(data.size()) * 8 < mcus) {
            error = TooShort("JPEG", info.image_width, info.image_height);
        }
    }
    if (!error.empty()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Has to be set between reading the header, which picks a default, and starting decompression.
    // This libjpeg-turbo layout gives four bytes a pixel with alpha 255, matching Color32.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width;
    const std::size_t height = info.output_height;
    pixels.resize(width * height);
    // Past the first corrupt-data warning the rows are made up: stop there.
    while (info.output_scanline < info.output_height && !errors.warned) {
        // Files run top to bottom and pixels bottom to top: with height 4, scanline 0 goes to row
        // 3 and scanline 3 to row 0.
        auto* row =
            reinterpret_cast<JSAMPROW>(pixels.data() + (height - 1 - info.output_scanline) * width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (errors.warned) {
        // Finishing would itself raise an error while scanlines are still unread, so a stopped
        // decode is aborted.
        jpeg_abort_decompress(&info);
    } else {
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    // Tested again because jpeg_finish_decompress reads on to the end of the image and can raise a
    // first warning there.
    if (errors.warned) {
        error = std::string("bad JPEG data: ") + errors.message;
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = false;
    out.pixels = std::move(pixels);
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

bool ImageCodec::Decode(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error,
                        std::int64_t maxPixels) {
    if (data.empty()) {
        error = "no image data";
        return false;
    }
    if (IsPNG(data)) {
        return DecodePNG(data, out, error, maxPixels);
    }
    if (IsJPEG(data)) {
        return DecodeJPEG(data, out, error, maxPixels);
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
    // Errors from the png calls below come back here. Bytes already appended are cleared so that
    // no partial file is returned.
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
        // Row pointers are listed in reverse, so the file gets the top row first without the
        // pixels being copied or moved.
        rows[y] = const_cast<png_bytep>(pixels + (height - 1 - y) * stride);
    }
    png_set_rows(png, info, rows.data());
    const bool stripFourth = channels == 4 && dropAlpha;
    // Writes header, rows and end in one call, from the IHDR and row pointers set above. The strip
    // transform drops the fourth byte of each pixel to match the RGB header; with 3 channels
    // dropAlpha changes nothing.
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
    // The fourth byte is skipped as padding, so alpha needs no separate removal. jpeg_set_defaults
    // derives its settings from this value and has to come after it.
    info.in_color_space = channels == 4 ? JCS_EXT_RGBX : JCS_RGB;
    jpeg_set_defaults(&info);
    const int clamped = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    jpeg_set_quality(&info, clamped, TRUE);
    // At 89 and below the sampling factors from jpeg_set_defaults stay as they are.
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
    // jpeg_finish_compress has set buffer and size by now. The buffer is malloc memory that
    // belongs to the caller, so it is copied out and freed here.
    result.assign(buffer, buffer + size);
    std::free(buffer);
    return result;
}

}  // namespace engine
