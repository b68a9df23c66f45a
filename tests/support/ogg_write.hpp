// Writing small Ogg Vorbis files from tests, odd ones included (link libvorbisenc: the
// `test_vorbisenc` target).
#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace test_support {

// What OggSilence writes: `frames` frames of silence encoded at `rate` Hz over `channels`
// channels. A `declared_rate` other than 0 is written into the identification header in place
// of the rate (readers then play the same samples at that rate). A `claimed_frames` of 0 or more
// is written as the last page's granule position, so readers take that as the length. With
// `no_audio`, the stream ends with its headers: not one audio packet.
struct OggSpec {
    int rate = 8000;
    int channels = 1;
    long frames = 0;
    long declared_rate = 0;
    long long claimed_frames = -1;
    bool no_audio = false;
    int serial = 1;
};

// An Ogg Vorbis file as `spec` says. Throws std::runtime_error when the encoder refuses it.
inline std::vector<uint8_t> OggSilence(const OggSpec& spec) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, spec.channels, spec.rate, 0.0f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses these channels or this rate");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, spec.serial);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    if (spec.declared_rate != 0) {
        // The identification header: type, "vorbis", version (4), channels (1), rate (4, LSB).
        for (int i = 0; i < 4; ++i)
            headers[0].packet[12 + i] = static_cast<unsigned char>(spec.declared_rate >> (8 * i));
    }
    headers[2].e_o_s = spec.no_audio ? 1 : 0;
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&stream, &header);
    std::vector<uint8_t> file;
    ogg_page page;
    bool ended = false;
    auto put = [&](ogg_page& p) {
        if (ogg_page_eos(&p)) {
            if (spec.claimed_frames >= 0) {
                for (int i = 0; i < 8; ++i)
                    p.header[6 + i] = static_cast<unsigned char>(spec.claimed_frames >> (8 * i));
                ogg_page_checksum_set(&p);
            }
            ended = true;
        }
        file.insert(file.end(), p.header, p.header + p.header_len);
        file.insert(file.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&stream, &page))
        put(page);
    long left = spec.frames;
    while (!ended) {
        const int n = static_cast<int>(std::min(left, 4096L));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int c = 0; c < spec.channels; ++c)
                std::memset(buffer[c], 0, sizeof(float) * static_cast<size_t>(n));
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end
        left -= n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    put(page);
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// `links` copies of the one-stream file `link` one after another (a chained file), each with a
// serial number of its own.
inline std::vector<uint8_t> OggChain(const std::vector<uint8_t>& link, int links) {
    std::vector<uint8_t> file;
    file.reserve(link.size() * static_cast<size_t>(links));
    for (int n = 0; n < links; ++n) {
        const size_t start = file.size();
        file.insert(file.end(), link.begin(), link.end());
        // Every page of the copy: its serial number (bytes 14-17) and its checksum, redone.
        for (size_t at = start; at + 27 <= file.size();) {
            ogg_page page;
            page.header = &file[at];
            page.header_len = 27 + file[at + 26];
            long body = 0;
            for (int s = 0; s < file[at + 26]; ++s)
                body += file[at + 27 + static_cast<size_t>(s)];
            page.body = &file[at + static_cast<size_t>(page.header_len)];
            page.body_len = body;
            const uint32_t serial = static_cast<uint32_t>(n) + 1;
            for (int i = 0; i < 4; ++i)
                page.header[14 + i] = static_cast<unsigned char>(serial >> (8 * i));
            ogg_page_checksum_set(&page);
            at += static_cast<size_t>(page.header_len + page.body_len);
        }
    }
    return file;
}

}  // namespace test_support
