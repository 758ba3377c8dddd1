/*
 * Turns RGBA pictures into an MP4 file through FFmpeg. Open picks the first encoder that starts,
 * creates the file, writes its header and prepares one reusable frame, packet and color converter.
 * Encode then converts a picture into that frame, and Drain passes it to the encoder and writes
 * whatever packets are ready. Finish flushes the encoder through the same Drain before writing the
 * trailer, while Abandon just releases everything. The FFmpeg objects live in Impl, and
 * headerWritten decides whether Encode and Finish may run.
 */
#include "engine/kits/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// libx264 first; then any other H.264 encoder that opens; MPEG-4 part 2 as a last resort.
std::vector<const AVCodec*> Candidates() {
    std::vector<const AVCodec*> codecs;
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) {
        codecs.push_back(x264);
    }
    void* iterator = nullptr;
    // libx264 is already in the list, and libx264rgb takes RGB input while Open sets every encoder
    // up for YUV420P. Being listed doesn't mean an encoder will open, since some need particular
    // hardware.
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        if (av_codec_is_encoder(codec) && codec->id == AV_CODEC_ID_H264 &&
            std::string(codec->name) != "libx264" && std::string(codec->name) != "libx264rgb") {
            codecs.push_back(codec);
        }
    }
    if (const AVCodec* mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4)) {
        codecs.push_back(mpeg4);
    }
    return codecs;
}

}  // namespace

// Owns every FFmpeg object of one recording. Null marks what hasn't been created yet, so Close
// also works after an Open that stopped halfway.
struct VideoEncoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool headerWritten = false;
    bool fileOpen = false;
    int width = 0;
    int height = 0;

    ~Impl() { Close(); }

    // Can run repeatedly: Finish and Abandon call it and the destructor calls it again. The av_
    // free functions reset the pointers they are given; sws_freeContext takes its pointer by
    // value, so scaler is cleared by hand.
    void Close() {
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            // The file handle hangs off the format context, and freeing the context doesn't close
            // it, so the file has to be closed first.
            if (fileOpen) {
                avio_closep(&format->pb);
                fileOpen = false;
            }
            avformat_free_context(format);
            format = nullptr;
        }
    }

    // Sends `input` (null flushes) and writes every packet that comes out.
    bool Drain(const AVFrame* input, int64_t& packets, std::string& error) {
        int sent = avcodec_send_frame(codec, input);
        // End-of-file in answer to a flush only means the encoder was flushed before; its
        // remaining packets can still be read.
        if (sent < 0 && !(input == nullptr && sent == AVERROR_EOF)) {
            error = "The encoder refused a frame: " + AvError(sent);
            return false;
        }
        // One frame in doesn't mean one packet out: an encoder may hold back several frames and
        // later release more than one. Reading until it asks for input (EAGAIN) or ends (EOF) also
        // leaves it ready to accept the next frame.
        for (;;) {
            int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                error = "The encoder failed: " + AvError(received);
                return false;
            }
            // The muxer may replace the stream's time base when the header is written. If it chose
            // 1/15360 for a 30 fps video, pts 1 in the encoder's 1/30 units becomes 512.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same
            // object can be filled again on the next round.
            int written = av_interleaved_write_frame(format, packet);
            if (written < 0) {
                error = "Cannot write the video: " + AvError(written);
                return false;
            }
            ++packets;
        }
    }
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, const VideoEncoderSettings& s,
                        std::string& error) {
    // The encoders' statistics would fill the console; failures are reported through us.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)quiet;
    Impl& m = *impl_;
    m.width = s.width;
    m.height = s.height;
    // The format is named outright because it can't always be guessed from the path: VideoRecorder
    // passes a name that ends in ".partial".
    int made = avformat_alloc_output_context2(&m.format, nullptr, "mp4", path.c_str());
    if (made < 0 || !m.format) {
        error = "Cannot set up an MP4 file: " + AvError(made);
        return false;
    }
    // Each candidate gets a fresh context, which is freed if opening fails; the first that opens
    // is kept and ends the search.
    for (const AVCodec* candidate : Candidates()) {
        AVCodecContext* context = avcodec_alloc_context3(candidate);
        context->width = s.width;
        context->height = s.height;
        context->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one frame period, so pts is simply a frame number: at 30 fps, pts 45 is
        // shown at 1.5 seconds.
        context->time_base = AVRational{1, s.frameRate};
        context->framerate = AVRational{s.frameRate, 1};
        context->bit_rate = s.bitRate;
        // Seconds to frames, rounded to the nearest: 3.0 s at 30 fps gives 90. A very short
        // interval such as 0.01 s would round to 0, so at least 1 is used, making every frame a
        // key frame.
        context->gop_size = std::max(1, static_cast<int>(s.keyframeInterval * s.frameRate + 0.5f));
        context->thread_count = s.threads;
        // Such formats keep the codec's parameters in the file header instead of in the stream.
        // The flag must be set before avcodec_open2, which produces those parameters; they are
        // copied to the stream below.
        if (m.format->oformat->flags & AVFMT_GLOBALHEADER) {
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        AVDictionary* options = nullptr;
        if (std::string(candidate->name) == "libx264") {
            av_dict_set(&options, "preset", s.preset.c_str(), 0);
            // Key frames exactly every interval, so a replay can be cut anywhere.
            av_dict_set(&options, "x264-params", "scenecut=0", 0);
            av_dict_set_int(&options, "keyint_min", context->gop_size, 0);
        }
        int opened = avcodec_open2(context, candidate, &options);
        // avcodec_open2 leaves the options it didn't recognize in the dictionary, so it is freed
        // whether or not the encoder opened.
        av_dict_free(&options);
        if (opened >= 0) {
            m.codec = context;
            codecName_ = candidate->name;
            break;
        }
        avcodec_free_context(&context);
    }
    if (!m.codec) {
        error = "No H.264 or MPEG-4 encoder could be opened";
        return false;
    }
    if (codecName_ == "mpeg4") {
        Debug::LogWarning("No H.264 encoder is available; recording MPEG-4 part 2 video");
    } else if (codecName_ != "libx264") {
        Debug::LogWarning("libx264 is not available; recording with " + codecName_);
    }
    m.stream = avformat_new_stream(m.format, nullptr);
    // Only a hint to the muxer, which makes the final choice in avformat_write_header; Drain
    // therefore reads the stream's value for each packet.
    m.stream->time_base = m.codec->time_base;
    m.stream->avg_frame_rate = m.codec->framerate;
    m.stream->r_frame_rate = m.codec->framerate;
    avcodec_parameters_from_context(m.stream->codecpar, m.codec);

    int file = avio_open(&m.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (file < 0) {
        error = "Cannot create " + path + ": " + AvError(file);
        return false;
    }
    m.fileOpen = true;
    AVDictionary* muxing = nullptr;
    av_dict_set(&muxing, "movflags", "+faststart", 0);  // the index first: plays while loading
    int header = avformat_write_header(m.format, &muxing);
    av_dict_free(&muxing);
    if (header < 0) {
        error = "Cannot start the MP4 file: " + AvError(header);
        return false;
    }
    m.headerWritten = true;

    m.frame = av_frame_alloc();
    m.frame->format = AV_PIX_FMT_YUV420P;
    m.frame->width = s.width;
    m.frame->height = s.height;
    // Format and size must be set before this call, which works out the plane sizes from them.
    if (av_frame_get_buffer(m.frame, 0) < 0) {
        error = "Out of memory for a video frame";
        return false;
    }
    m.packet = av_packet_alloc();
    m.scaler = sws_getContext(s.width, s.height, AV_PIX_FMT_RGBA, s.width, s.height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) {
        error = "Cannot convert RGBA to YUV";
        return false;
    }
    return true;
}

bool VideoEncoder::Encode(const uint8_t* rgba, int stride, int64_t pts, std::string& error) {
    Impl& m = *impl_;
    if (!m.headerWritten) {
        error = "The encoder is not open";
        return false;
    }
    // The encoder may still hold the previous picture.
    if (av_frame_make_writable(m.frame) < 0) {
        error = "Out of memory for a video frame";
        return false;
    }
    // RGBA is a single packed plane, so one pointer and one stride are enough. Source and target
    // have the same size; only the pixel format changes.
    const uint8_t* source[1] = {rgba};
    const int strides[1] = {stride};
    sws_scale(m.scaler, source, strides, 0, m.height, m.frame->data, m.frame->linesize);
    m.frame->pts = pts;
    return m.Drain(m.frame, packets_, error);
}

// The order matters: delayed packets first, then the trailer with the index that covers them, then
// the file. The later steps run even after a failure, but error keeps the message of the first
// one.
bool VideoEncoder::Finish(std::string& error) {
    Impl& m = *impl_;
    if (!m.headerWritten) {
        error = "The encoder is not open";
        return false;
    }
    bool ok = m.Drain(nullptr, packets_, error);
    int trailer = av_write_trailer(m.format);
    if (ok && trailer < 0) {
        error = "Cannot finish the MP4 file: " + AvError(trailer);
        ok = false;
    }
    if (m.fileOpen) {
        // Closing writes out buffered data, so a full disk may only show up here. Clearing
        // fileOpen keeps Close from closing the file again.
        int closed = avio_closep(&m.format->pb);
        m.fileOpen = false;
        if (ok && closed < 0) {
            error = "Cannot close the MP4 file: " + AvError(closed);
            ok = false;
        }
    }
    m.headerWritten = false;
    m.Close();
    return ok;
}

// Without the trailer the MP4 has no index, so what remains on disk isn't a playable video;
// VideoRecorder deletes it. Later calls to Encode or Finish are refused.
void VideoEncoder::Abandon() {
    impl_->headerWritten = false;
    impl_->Close();
}

}  // namespace engine
