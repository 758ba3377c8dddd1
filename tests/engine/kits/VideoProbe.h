/*
 * Opens a video file, decodes all of its video stream and returns the findings by value, so that
 * tests can check a recording by what a decoder sees. Probe fills the stream facts first and the
 * per-frame facts while decoding. A file that cannot be opened, or has no video stream, returns
 * early with the remaining fields at their defaults.
 */
#pragma once
// Reads an MP4 back with libavformat/libavcodec: its streams, and the brightness of
// chosen points in every decoded frame.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kitstest {

// `opened` tells an unreadable file from one without video: both have no frames, but only the
// second sets it.
struct VideoProbe {
    bool opened = false;
    int videoStreams = 0;
    int audioStreams = 0;
    std::string codec;
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};
    int frames = 0;
    int keyFrames = 0;
    double durationSeconds = 0;
    // Per decoded frame, luma (0..255) at each requested point (x, y from the top left).
    std::vector<std::vector<int>> luma;
};

// `onFrame` sees every decoded frame with its number (to save chosen ones as pictures).
inline VideoProbe Probe(const std::string& path,
                        const std::vector<std::pair<int, int>>& points = {},
                        const std::function<void(int, const AVFrame&)>& onFrame = {}) {
    VideoProbe probe;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        return probe;
    }
    avformat_find_stream_info(format, nullptr);
    probe.opened = true;
    int videoIndex = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters* parameters = format->streams[i]->codecpar;
        if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++probe.videoStreams;
            // With several video streams the last one is decoded, though all are counted.
            videoIndex = static_cast<int>(i);
        } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++probe.audioStreams;
        }
    }
    if (videoIndex < 0) {
        avformat_close_input(&format);
        return probe;
    }
    AVStream* stream = format->streams[videoIndex];
    probe.codec = avcodec_get_name(stream->codecpar->codec_id);
    probe.width = stream->codecpar->width;
    probe.height = stream->codecpar->height;
    probe.frameRate = stream->avg_frame_rate;
    // libavformat counts the duration in units of AV_TIME_BASE, a million to the second. An
    // unknown duration is negative and leaves 0.
    if (format->duration > 0) {
        probe.durationSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    const AVCodec* decoderCodec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(decoderCodec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, decoderCodec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet may yield no frame or several, so this takes frames until the decoder has none
    // ready. That also makes room for the next packet.
    auto takeFrames = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            ++probe.frames;
            if (frame->key_frame) {
                ++probe.keyFrames;
            }
            std::vector<int> values;
            for (auto [x, y] : points) {
                // Plane 0 is taken as 8-bit luma. Rows are linesize bytes apart, which can be more
                // than the width because of padding. Points must lie inside the picture, as they
                // are not checked.
                values.push_back(frame->data[0][y * frame->linesize[0] + x]);
            }
            probe.luma.push_back(values);
            if (onFrame) {
                // Numbers start at 0. The frame is reused by the next receive call, so the
                // callback must copy what it wants to keep.
                onFrame(probe.frames - 1, *frame);
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            avcodec_send_packet(decoder, packet);
            takeFrames();
        }
        // Packets of other streams hold references too, so this is done for every packet read.
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input has ended. Frames it held back for reordering
    // come out only now, and without this the count would be short.
    avcodec_send_packet(decoder, nullptr);
    takeFrames();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return probe;
}

}  // namespace kitstest
