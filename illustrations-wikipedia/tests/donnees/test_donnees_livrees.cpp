// The shipped picture data walked whole, as the pages use them: every screen's picture and every
// thumbnail renders through Qt SVG into something drawn, and every spoken name decodes with vorbisfile
// to between 0.2 and 5 seconds of mono audio.

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace {

using visuel::DonneesVisuelFormatQuillane;

// Empties the data folders before borrowing the instance. A missing instance throws, which
// GoogleTest reports as a failure of the calling test, so callers use the reference without a null
// check.
const DonneesVisuelFormatQuillane& Donnees() {
    lexivor::MetsDossiersDonnees({});
    const DonneesVisuelFormatQuillane* donnees = DonneesVisuelFormatQuillane::PreteInstance();
    if (!donnees)
        throw std::runtime_error("pas de données d'illustrations");
    return *donnees;
}

// How many pixels of the picture differ from its first one: a blank picture has none.
int PixelsDessines(const sdd::TamponMemoire& svg, QSize taille) {
    // QByteArray copies the bytes, and the explicit length means the buffer needs no terminating
    // zero.
    QSvgRenderer rendu(QByteArray(reinterpret_cast<const char*>(svg.Donnees()), static_cast<qsizetype>(svg.Taille())));
    // An unreadable picture gives -1, below the thresholds of the callers, so it fails the same
    // check as a blank one.
    if (!rendu.isValid())
        return -1;
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, leftovers could count as drawn
    // pixels.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    rendu.render(&peintre);
    // Ends the painting before the pixels are read back.
    peintre.end();
    int differents = 0;
    const QRgb premier = image.pixel(0, 0);
    // Samples one pixel in four. At 800 x 550 that is 400 x 275 = 110000 samples, so the threshold
    // of 1000 asks for just under 1 %; at 164 x 113 it is 82 x 57 = 4674, of which 200 is about 4
    // %.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            differents += image.pixel(x, y) != premier;
    return differents;
}

// A read cursor over a borrowed buffer, handed to the three callbacks as their source. It must
// outlive the OggVorbis_File opened on it.
struct Lecture {
    const sdd::TamponMemoire* tampon;
    std::size_t position = 0;
};

// Reads with the contract of fread: returns whole items, and 0 at the end of the buffer. With 10
// bytes left, a request for 4096 items of one byte copies 10 and returns 10. The subtraction
// cannot wrap, since neither this function nor PlaceOgg moves the position past the size.
std::size_t LisOgg(void* destination, std::size_t taille, std::size_t nombre, void* source) {
    auto* l = static_cast<Lecture*>(source);
    const std::size_t n = std::min(taille * nombre, l->tampon->Taille() - l->position);
    std::memcpy(destination, l->tampon->Donnees() + l->position, n);
    l->position += n;
    return taille ? n / taille : 0;
}

// Seeks with the contract of fseek: 0 on success, -1 with the position untouched otherwise. The
// position just past the last byte is accepted, because vorbisfile seeks to the end to measure the
// stream: for 100 bytes, 100 passes and 101 is refused.
int PlaceOgg(void* source, ogg_int64_t decalage, int origine) {
    auto* l = static_cast<Lecture*>(source);
    const auto taille = static_cast<ogg_int64_t>(l->tampon->Taille());
    ogg_int64_t position = origine == SEEK_SET ? decalage
                           : origine == SEEK_CUR ? static_cast<ogg_int64_t>(l->position) + decalage
                                                 : taille + decalage;
    if (origine != SEEK_SET && origine != SEEK_CUR && origine != SEEK_END)
        return -1;
    if (position < 0 || position > taille)
        return -1;
    l->position = static_cast<std::size_t>(position);
    return 0;
}

long DitOgg(void* source) {
    return static_cast<long>(static_cast<Lecture*>(source)->position);
}

// The stream decoded to its end: its length in seconds and its channel count; -1 when not Ogg Vorbis.
std::pair<double, int> Decode(const sdd::TamponMemoire& tampon) {
    Lecture lecture{&tampon};
    OggVorbis_File fichier;
    // The callbacks go in the order read, seek, close, tell. Close is null because the buffer
    // stays with the caller.
    const ov_callbacks rappels{LisOgg, PlaceOgg, nullptr, DitOgg};
    if (ov_open_callbacks(&lecture, &fichier, nullptr, 0, rappels) != 0)
        return {-1, 0};
    const vorbis_info* info = ov_info(&fichier, -1);
    // The channel count and rate are copied now, since ov_clear frees what info points to.
    const int canaux = info->channels;
    const long frequence = info->rate;
    long echantillons = 0;
    int section = 0;
    float** pcm = nullptr;
    long n;
    // ov_read_float counts samples per channel, so the total divided by the rate is seconds
    // whatever the channel count: 22050 samples at 44100 Hz make 0.5. Zero ends the stream; a
    // negative value is an error or a gap in the data and turns the result into -1.
    while ((n = ov_read_float(&fichier, &pcm, 4096, &section)) > 0)
        echantillons += n;
    ov_clear(&fichier);
    if (n < 0)
        return {-1, 0};
    return {static_cast<double>(echantillons) / static_cast<double>(frequence), canaux};
}

} // namespace

TEST(DonneesLivrees, ChaqueEcranEtChaqueVignetteSeDessinent) {
    const DonneesVisuelFormatQuillane& d = Donnees();
    ASSERT_GE(d.DonneEcrans().size(), 4u);
    for (const visuel::IdEcran& ecran : d.DonneEcrans()) {
        const auto image = d.DonneImageEcran(ecran);
        ASSERT_TRUE(image) << ecran.monNoEcran;
        EXPECT_GT(PixelsDessines(*image, QSize(800, 550)), 1000) << ecran.monNoEcran;
    }
    for (std::uint32_t type : d.DonneTypesIllustrations()) {
        const auto vignette = d.DonneVignette(type, 0);
        ASSERT_TRUE(vignette) << type;
        EXPECT_GT(PixelsDessines(*vignette, QSize(164, 113)), 200) << type;
        // Rendering stretches the picture to the image it is given, so the pixel count says
        // nothing of its own size; this checks that separately.
        QSvgRenderer rendu(QByteArray(reinterpret_cast<const char*>(vignette->Donnees()),
                                      static_cast<qsizetype>(vignette->Taille())));
        EXPECT_EQ(rendu.defaultSize(), QSize(164, 113));
    }
}

TEST(DonneesLivrees, ChaqueNomParleSeDecode) {
    const DonneesVisuelFormatQuillane& d = Donnees();
    int sons = 0;
    for (std::uint32_t entree : d.DonneEntrees()) {
        const std::uint32_t numero = d.DonneSonEtiquette(entree);
        if (!numero)
            continue;
        const auto son = d.DonneSon(numero);
        ASSERT_TRUE(son) << entree;
        const auto [duree, canaux] = Decode(*son);
        EXPECT_GE(duree, 0.2) << entree;
        EXPECT_LE(duree, 5.0) << entree;
        EXPECT_EQ(canaux, 1) << entree;
        ++sons;
    }
    // Entries without a sound are skipped above, so this minimum keeps data stripped of sounds
    // from passing.
    EXPECT_GE(sons, 60);
}

int main(int argc, char** argv) {
    // Qt needs the application object before fonts are used in drawing, so it is built ahead of
    // the tests.
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
