/*
 * Tests in-memory Ogg playback at four levels: the seek and read callbacks over a byte buffer, the
 * decoder that fills blocks of floats, the QIODevice stream that hands decoded blocks out, and the
 * player that runs on an audio output. The player tests judge a playback by the text it leaves on
 * stderr, gathered and counted by the two helpers. They pass a null device or allow for a machine
 * with no output.
 */
#include "DecodeurOgg.h"
#include "DonneesLivreesEssai.h"
#include "EncodeurOggEssai.h"
#include "FluxOgg.h"
#include "LecteurOggMac.h"

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"

#include <QMediaDevices>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Returns what was written before JoueSurSortieParDefaut came back, nothing later. gtest allows
// one stderr capture at a time, so the caller must not already hold one.
std::string JoueEtLisErreurs(LecteurOgg& lecteur) {
    testing::internal::CaptureStderr();
    lecteur.JoueSurSortieParDefaut();
    return testing::internal::GetCapturedStderr();
}

int Occurrences(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        ++n;
    return n;
}

} // namespace

TEST(LecteurOgg, TamponVideOuPasOggSignaleSaTailleEtNeJoueRien) {
    for (const std::string& octets : {std::string(), std::string("RIFF....WAVEfmt pas du tout du Ogg")}) {
        LecteurOggMac lecteur(std::make_shared<sdd::TamponMemoire>(sdd::TamponMemoire::DepuisOctets(octets)),
                              QMediaDevices::defaultAudioOutput());
        const std::string erreurs = JoueEtLisErreurs(lecteur);
        // The text is compared whole, so the buffer must be refused before a missing output is
        // reported; otherwise the result would differ on a machine without sound.
        EXPECT_EQ(erreurs, "Input does not appear to be an Ogg bitstream. " + std::to_string(octets.size()) + "\n");
    }
}

TEST(LecteurOgg, TamponAbsentRevientSansRien) {
    LecteurOggMac lecteur(nullptr, QAudioDevice());
    // Buffer and device are both null here. Empty stderr shows that the absent buffer is noticed
    // first, since a null device gives the message tested below.
    EXPECT_EQ(JoueEtLisErreurs(lecteur), "");
}

TEST(LecteurOgg, SansSortieLeDitEtRevient) {
    // The arguments are channels, rate and frames: one valid second of mono, so that the null
    // device is what stops the playback.
    LecteurOggMac lecteur(EncodeSinusOgg(1, 44100, 44100), QAudioDevice());
    EXPECT_EQ(Occurrences(JoueEtLisErreurs(lecteur), "Aucune sortie n'est disponible.\n"), 1);
}

TEST(LecteurOgg, SonDUneEtiquetteDecodeEnMemoireSurUnCanal) {
    const visuel::DonneesVisuelFormatQuillane* donnees = &DonneesLivrees();
    const std::vector<std::uint32_t> sons = donnees->DonneSons();
    ASSERT_FALSE(sons.empty());
    const std::shared_ptr<sdd::TamponMemoire> tampon = donnees->DonneSon(sons.front());
    ASSERT_NE(tampon, nullptr);
    const std::optional<SonDecode> son = DecodeEnMemoire(*tampon);
    ASSERT_TRUE(son);
    EXPECT_EQ(son->canaux, 1);
    EXPECT_GT(son->echantillons.size(), static_cast<std::size_t>(son->frequence) / 10);
    // The shared buffer is read through the decoder's own position.
    EXPECT_EQ(tampon->Position(), 0u);
}

TEST(LecteurOgg, FluxStereoDecodeSurDeuxCanaux) {
    // The encoded buffer is a temporary that goes at the end of this statement, so the result must
    // hold its own samples.
    const std::optional<SonDecode> son = DecodeEnMemoire(*EncodeSinusOgg(2, 22050, 11025));
    ASSERT_TRUE(son);
    EXPECT_EQ(son->canaux, 2);
    EXPECT_EQ(son->frequence, 22050);
    EXPECT_EQ(son->echantillons.size(), 2u * 11025);
}

TEST(LecteurOgg, DernierBlocCompleteDeSilence) {
    const auto tampon = EncodeSinusOgg(2, 8000, 1000);
    DecodeurOgg decodeur;
    ASSERT_TRUE(decodeur.Ouvre(*tampon));
    std::vector<float> bloc(2 * 4096, 7.0f);
    DecodeurOgg::Etat etat;
    const std::size_t lues = decodeur.Remplis(bloc.data(), 4096, etat);
    // Remplis counts in frames, the vector in floats: 1000 stereo frames end before index 2000,
    // and the silence runs from there to 8191.
    EXPECT_EQ(lues, 1000u);
    EXPECT_EQ(etat, DecodeurOgg::Etat::Fin);
    EXPECT_NE(bloc[2 * 500], 0.0f);
    for (std::size_t i = 2 * lues; i < bloc.size(); ++i)
        ASSERT_EQ(bloc[i], 0.0f) << i;
    // After the end: silence only, and the end again.
    std::fill(bloc.begin(), bloc.end(), 7.0f);
    // Sixteen stereo frames cover indexes 0 to 31, so 31 must be silent and 32 must keep its 7.
    EXPECT_EQ(decodeur.Remplis(bloc.data(), 16, etat), 0u);
    EXPECT_EQ(etat, DecodeurOgg::Etat::Fin);
    EXPECT_EQ(bloc[31], 0.0f);
    EXPECT_EQ(bloc[32], 7.0f);
}

TEST(LecteurOgg, RappelsRefusentLesPositionsHorsDuTampon) {
    const sdd::TamponMemoire tampon = sdd::TamponMemoire::DepuisOctets("0123456789");
    ogg_memoire::Source source{&tampon, 4};
    // Each case starts from the position the previous one left, so their order matters; a refused
    // seek must return -1 and leave the position alone.
    struct Cas {
        ogg_int64_t decalage;
        int origine;
        int attendu;
        long position;
    };
    // Position 10, just past the last byte, is accepted and 11 is not. INT64_MAX from position 3
    // would overflow if the sum were made before the check, and 42 is none of the three origins.
    for (const Cas& cas : {Cas{-1, SEEK_SET, -1, 4}, Cas{11, SEEK_SET, -1, 4}, Cas{10, SEEK_SET, 0, 10},
                           Cas{-11, SEEK_END, -1, 10}, Cas{1, SEEK_END, -1, 10}, Cas{-10, SEEK_END, 0, 0},
                           Cas{-1, SEEK_CUR, -1, 0}, Cas{3, SEEK_CUR, 0, 3}, Cas{INT64_MAX, SEEK_CUR, -1, 3},
                           Cas{INT64_MIN, SEEK_CUR, -1, 3}, Cas{0, 42, -1, 3}}) {
        EXPECT_EQ(ogg_memoire::Cherche(&source, cas.decalage, cas.origine), cas.attendu)
            << cas.decalage << " " << cas.origine;
        EXPECT_EQ(ogg_memoire::Dit(&source), cas.position);
    }
    // A read asking more than remains stops at the end and leaves the rest of the destination alone.
    char destination[16];
    std::fill(std::begin(destination), std::end(destination), '#');
    ASSERT_EQ(ogg_memoire::Cherche(&source, 7, SEEK_SET), 0);
    EXPECT_EQ(ogg_memoire::Lis(destination, 1, 16, &source), 3u);
    EXPECT_EQ(std::string(destination, 4), "789#");
    EXPECT_EQ(ogg_memoire::Lis(destination, 1, 16, &source), 0u);
    EXPECT_EQ(ogg_memoire::Ferme(&source), 0);
}

TEST(LecteurOgg, FluxDeQuelquesMillisecondesRevientEtNeSignaleLaFinQuUneFois) {
    auto lecteur = std::unique_ptr<LecteurOgg>(LecteurOgg::Cree(EncodeSinusOgg(1, 44100, 200)));
    const std::string erreurs = JoueEtLisErreurs(*lecteur);
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        EXPECT_EQ(Occurrences(erreurs, "Aucune sortie n'est disponible.\n"), 1) << erreurs;
        return;
    }
    EXPECT_EQ(Occurrences(erreurs, "Fin du decodage du fichier ogg."), 1) << erreurs;
    // Played again: once more, not for every buffer after the end.
    EXPECT_EQ(Occurrences(JoueEtLisErreurs(*lecteur), "Fin du decodage du fichier ogg."), 1);
}

TEST(LecteurOgg, LeFluxLuJusquAuBoutNEcritRienEtSArreteALaFin) {
    // 3000 mono floats are 12000 bytes. Read 4096 at a time, they fill two blocks and 3808 bytes
    // of a third, and 288 bytes of silence bring the total to 12288.
    const auto tampon = EncodeSinusOgg(1, 8000, 3000);
    DecodeurOgg decodeur;
    ASSERT_TRUE(decodeur.Ouvre(*tampon));
    FluxOgg flux(decodeur);
    // Unbuffered keeps QIODevice from reading ahead into its own buffer, which would upset the
    // count of reads and the moment atEnd() turns true.
    ASSERT_TRUE(flux.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    testing::internal::CaptureStderr();
    std::vector<char> bloc(4 * 1024);
    qint64 total = 0;
    int lectures = 0;
    for (; lectures < 100 && !flux.atEnd(); ++lectures)
        total += flux.read(bloc.data(), static_cast<qint64>(bloc.size()));
    // Reads after the end give nothing more, and nothing is written from inside the reading.
    EXPECT_EQ(flux.read(bloc.data(), static_cast<qint64>(bloc.size())), 0);
    EXPECT_EQ(flux.read(bloc.data(), static_cast<qint64>(bloc.size())), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(flux.Etat(), DecodeurOgg::Etat::Fin);
    // The last block was delivered whole, its end silent.
    EXPECT_EQ(total, 3 * 4096);
    EXPECT_EQ(lectures, 3);
}

TEST(LecteurOgg, LaLectureNeFinitQueQuandLaSortieAToutJoue) {
    struct Cas {
        QAudio::State etat;
        bool fluxALaFin;
        bool finie;
    };
    // An active output may still be playing its buffer after the stream has ended, and an idle one
    // may just be waiting for data. Idle with the stream at its end is finished; stopped is
    // finished even before that.
    for (const Cas& cas : {Cas{QAudio::ActiveState, true, false}, Cas{QAudio::IdleState, false, false},
                           Cas{QAudio::IdleState, true, true}, Cas{QAudio::StoppedState, false, true},
                           Cas{QAudio::ActiveState, false, false}})
        EXPECT_EQ(LectureTerminee(cas.etat, cas.fluxALaFin), cas.finie) << cas.etat << cas.fluxALaFin;
}
