#pragma once
// H.264 in MP4 through libavcodec and libavformat: RGBA frames in, a finished file out.
// Used by VideoRecorder on its encoding thread; not thread-safe itself.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct VideoEncoderSettings {
    int width = 0;
    int height = 0;
    int frameRate = 30;
    int bitRate = 0;                  // bits per second
    float keyframeInterval = 3.0f;    // seconds between key frames
    std::string preset = "veryfast";  // x264 speed preset
    int threads = 0;                  // 0: the encoder decides
};

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Opens the encoder and the output file. False with `error` set on failure.
    bool Open(const std::string& path, const VideoEncoderSettings& settings, std::string& error);
    // One frame of width x height RGBA rows, top row first; `pts` counts frame periods.
    bool Encode(const uint8_t* rgba, int stride, int64_t pts, std::string& error);
    // Flushes delayed frames, writes the index and closes the file.
    bool Finish(std::string& error);
    // Closes without finishing (the file is left incomplete).
    void Abandon();

    // "libx264", or the fallback that was used.
    const std::string& codecName() const { return codecName_; }
    int64_t packetsWritten() const { return packets_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string codecName_;
    int64_t packets_ = 0;
};

}  // namespace engine
