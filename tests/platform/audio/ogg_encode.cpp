/*
 * Encodes a sine tone into a complete Ogg Vorbis file held in a string. Samples go into the Vorbis
 * analyser, come out as packets, are gathered into Ogg pages and are appended to the result. The
 * three header packets have to go in before any audio, and the loop runs until the page that marks
 * the end of the stream has been written. A rate and channel count the encoder refuses end in an
 * exception.
 */
#include "tests/platform/audio/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace snip::test {
namespace {

// Copies at once, because a page only points into the stream's own buffers, which later stream
// calls reuse.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string OggVorbisSine(int rate, int channels, uint32_t frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        // The info structure needs clearing on this path too, since the exception skips the
        // cleanup at the end.
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbisenc refuses " + std::to_string(rate) + " Hz x " + std::to_string(channels));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(out, page);  // audio starts on a page of its own

    uint32_t written = 0;
    bool finished = false, ended = false;
    while (!ended) {
        if (written < frames) {
            // Feeds at most 1024 frames a turn: 4410 frames go in as four blocks of 1024 and one
            // of 314. With zero frames the first turn goes straight to the end mark.
            const uint32_t n = std::min<uint32_t>(1024, frames - written);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (uint32_t i = 0; i < n; ++i) {
                // The phase comes from the position in the whole tone, not in the block, so the
                // wave runs on smoothly across blocks.
                const float s =
                    0.3f * std::sin(2 * std::numbers::pi_v<float> * 440.0f * float(written + i) / float(rate));
                for (int c = 0; c < channels; ++c) buffer[c][i] = s;
            }
            written += n;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        } else if (!finished) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
            finished = true;
        }
        // One write may yield no block or several, so everything ready is drained before more is
        // fed.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    Append(out, page);
                    ended = ended || ogg_page_eos(&page);
                }
            }
        }
    }
    // Torn down in reverse order of setup; the info goes last because the analyser state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace snip::test
