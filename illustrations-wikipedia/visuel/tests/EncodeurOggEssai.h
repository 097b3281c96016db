/*
 * Builds a complete Ogg Vorbis stream in memory. A generated sine goes chunk by chunk through the
 * Vorbis encoder, its packets are gathered into Ogg pages, and the bytes of those pages pile up in
 * one string that becomes the returned buffer.
 */
#pragma once

// Ogg Vorbis streams made by the tests with libvorbisenc: a sine of the given length and channels.

#include "fondrel/TamponMemoire.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <memory>
#include <string>

inline std::shared_ptr<sdd::TamponMemoire> EncodeSinusOgg(int canaux, long frequence, long trames) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, canaux, frequence, 0.3f);
    vorbis_comment commentaire;
    vorbis_comment_init(&commentaire);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block bloc;
    vorbis_block_init(&dsp, &bloc);
    ogg_stream_state flux;
    ogg_stream_init(&flux, 1);
    std::string sortie;
    ogg_page page;
    // The page points into memory that libogg reuses, so its bytes are copied out before another
    // page is asked for.
    auto ecrisPage = [&] {
        sortie.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        sortie.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    ogg_packet entete, commentaires, codes;
    vorbis_analysis_headerout(&dsp, &commentaire, &entete, &commentaires, &codes);
    ogg_stream_packetin(&flux, &entete);
    ogg_stream_packetin(&flux, &commentaires);
    ogg_stream_packetin(&flux, &codes);
    // Flushing forces the three headers out now: in Ogg, Vorbis sound must begin on a fresh page.
    while (ogg_stream_flush(&flux, &page) != 0)
        ecrisPage();
    long faites = 0;
    bool fin = false;
    while (!fin) {
        // 2500 frames go in as 1024, 1024 and 452; the next turn finds 0 and ends the input.
        const long n = std::min(1024L, trames - faites);
        if (n > 0) {
            float** tampon = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // Counting from faites keeps the phase unbroken between chunks; channel 1 has twice
            // the frequency of channel 0.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < canaux; ++c)
                    tampon[c][i] = 0.5f * static_cast<float>(std::sin((faites + i) * 0.05 * (c + 1)));
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            faites += n;
        } else {
            // Zero samples mean the end of the input: the last packet then carries the end mark
            // that sets fin.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &bloc) == 1) {
            vorbis_analysis(&bloc, nullptr);
            vorbis_bitrate_addblock(&bloc);
            ogg_packet paquet;
            while (vorbis_bitrate_flushpacket(&dsp, &paquet)) {
                ogg_stream_packetin(&flux, &paquet);
                while (ogg_stream_pageout(&flux, &page) != 0) {
                    ecrisPage();
                    fin = fin || ogg_page_eos(&page);
                }
            }
        }
    }
    ogg_stream_clear(&flux);
    vorbis_block_clear(&bloc);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&commentaire);
    vorbis_info_clear(&info);
    return std::make_shared<sdd::TamponMemoire>(sdd::TamponMemoire::DepuisOctets(sortie));
}
