/*
 * Decodes an Ogg Vorbis buffer held in memory into interleaved float frames. Ouvre gives
 * vorbisfile four callbacks over a source made of the buffer and a position; Remplis then pulls
 * frames block by block, and DecodeEnMemoire repeats it to the end of the stream. While the stream
 * is open, the buffer must stay alive, since the callbacks read it through maSource.
 */
#include "DecodeurOgg.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace ogg_memoire {

std::size_t Lis(void* destination, std::size_t /*taille*/, std::size_t nombre, void* source) {
    auto* s = static_cast<Source*>(source);
    if (!s->tampon || s->position >= s->tampon->Taille())
        return 0;
    // With 10 bytes in the buffer and the position at 8, a request for 4 copies 2; the next one
    // returns 0, which vorbisfile takes as the end.
    const std::size_t n = std::min(nombre, s->tampon->Taille() - s->position);
    std::memcpy(destination, s->tampon->Donnees() + s->position, n);
    s->position += n;
    return n;
}

int Cherche(void* source, ogg_int64_t decalage, int origine) {
    auto* s = static_cast<Source*>(source);
    const auto taille = static_cast<ogg_int64_t>(s->tampon ? s->tampon->Taille() : 0);
    ogg_int64_t base = 0;
    switch (origine) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(s->position); break;
    case SEEK_END: base = taille; break;
    default: return -1;
    }
    // Checked before adding, so that no offset overflows.
    if (decalage < -base || decalage > taille - base)
        return -1;
    // The end itself is a valid position: in 100 bytes, SEEK_CUR from 90 accepts +10 and refuses
    // +11, leaving the position unchanged.
    s->position = static_cast<std::size_t>(base + decalage);
    return 0;
}

int Ferme(void* /*source*/) { return 0; }

long Dit(void* source) { return static_cast<long>(static_cast<Source*>(source)->position); }

} // namespace ogg_memoire

DecodeurOgg::~DecodeurOgg() { Ferme(); }

bool DecodeurOgg::Ouvre(const sdd::TamponMemoire& tampon) {
    Ferme();
    maSource = {&tampon, 0};
    const ov_callbacks rappels{ogg_memoire::Lis, ogg_memoire::Cherche, ogg_memoire::Ferme, ogg_memoire::Dit};
    if (ov_open_callbacks(&maSource, &monFichier, nullptr, 0, rappels) != 0)
        return false;
    const vorbis_info* info = ov_info(&monFichier, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        // Cleared here because monOuvert is still false, so Ferme would skip it.
        ov_clear(&monFichier);
        return false;
    }
    monOuvert = true;
    // Fixed for the whole stream: Remplis lays out its frames with this count even when a later
    // link has another.
    mesCanaux = info->channels;
    maFrequence = info->rate;
    return true;
}

void DecodeurOgg::Ferme() {
    if (monOuvert)
        ov_clear(&monFichier);
    monOuvert = false;
    mesCanaux = 0;
    maFrequence = 0;
}

double DecodeurOgg::DureeTotale() {
    if (!monOuvert)
        return 0;
    const double duree = ov_time_total(&monFichier, -1);
    // vorbisfile answers with a negative code when it cannot tell the length.
    return duree > 0 ? duree : 0;
}

std::size_t DecodeurOgg::Remplis(float* destination, std::size_t trames, Etat& etat) {
    etat = monOuvert ? Etat::Continue : Etat::Fin;
    std::size_t ecrites = 0;
    while (monOuvert && ecrites < trames) {
        float** pcm = nullptr;
        int section = 0;
        // ov_read_float takes an int and may return fewer frames than asked, hence the clamp and
        // the loop.
        const int demande = static_cast<int>(std::min<std::size_t>(trames - ecrites, INT_MAX));
        const long lues = ov_read_float(&monFichier, &pcm, demande, &section);
        if (lues == OV_HOLE)
            continue; // a gap in the data, not the end: vorbisfile goes on after it
        if (lues <= 0) {
            etat = lues == 0 ? Etat::Fin : Etat::Erreur;
            break;
        }
        // A chained stream may change its channel count: extra channels are dropped, missing ones silent.
        const vorbis_info* info = ov_info(&monFichier, -1);
        const int canauxLien = info ? info->channels : 0;
        for (long i = 0; i < lues; ++i) {
            // In stereo, with 100 frames written, i = 5 lands at float 210.
            float* trame = destination + (ecrites + static_cast<std::size_t>(i)) * static_cast<std::size_t>(mesCanaux);
            for (int c = 0; c < mesCanaux; ++c)
                trame[c] = c < canauxLien ? pcm[c][i] : 0.0f;
        }
        ecrites += static_cast<std::size_t>(lues);
    }
    // Silences what the stream did not fill; the range is empty after a full block.
    std::fill(destination + ecrites * static_cast<std::size_t>(mesCanaux),
              destination + trames * static_cast<std::size_t>(mesCanaux), 0.0f);
    return ecrites;
}

std::optional<SonDecode> DecodeEnMemoire(const sdd::TamponMemoire& tampon) {
    DecodeurOgg decodeur;
    if (!decodeur.Ouvre(tampon))
        return std::nullopt;
    SonDecode son{decodeur.Canaux(), decodeur.Frequence(), {}};
    constexpr std::size_t kTrames = 4096;
    std::vector<float> bloc(kTrames * static_cast<std::size_t>(son.canaux));
    DecodeurOgg::Etat etat = DecodeurOgg::Etat::Continue;
    while (etat == DecodeurOgg::Etat::Continue) {
        const std::size_t n = decodeur.Remplis(bloc.data(), kTrames, etat);
        // Appends the n decoded frames without the silence after them: 10000 frames arrive as
        // 4096, 4096 and 1808.
        son.echantillons.insert(son.echantillons.end(), bloc.begin(),
                                bloc.begin() + static_cast<std::ptrdiff_t>(n * static_cast<std::size_t>(son.canaux)));
    }
    // An error discards the frames already decoded too.
    if (etat == DecodeurOgg::Etat::Erreur)
        return std::nullopt;
    return son;
}
