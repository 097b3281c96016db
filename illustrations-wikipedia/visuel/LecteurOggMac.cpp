/*
 * Decodes an Ogg Vorbis buffer and plays it synchronously. JoueSurSortieParDefaut opens the
 * decoder, takes the output format from it, then lets the sink pull through FluxOgg while a local
 * event loop waits. The loop ends through LectureTerminee or through the timer, and failures are
 * written to the standard error stream instead of being returned.
 */
#include "LecteurOggMac.h"
#include "FluxOgg.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <atomic>
#include <iostream>

namespace {

// Should the device stall, the playback ends this long after the stream's length.
constexpr int kMargeMs = 2000;

} // namespace

// Idle alone is not enough: a sink also goes idle when it is short of data in mid-stream.
bool LectureTerminee(QAudio::State etat, bool fluxALaFin) {
    return etat == QAudio::StoppedState || (etat == QAudio::IdleState && fluxALaFin);
}

LecteurOgg* LecteurOgg::Cree(std::shared_ptr<sdd::TamponMemoire> tampon) {
    return new LecteurOggMac(std::move(tampon));
}

LecteurOggMac::LecteurOggMac(std::shared_ptr<sdd::TamponMemoire> tampon) : LecteurOgg(std::move(tampon)) {}

LecteurOggMac::LecteurOggMac(std::shared_ptr<sdd::TamponMemoire> tampon, QAudioDevice sortie)
    : LecteurOgg(std::move(tampon)), maSortie(std::move(sortie)), maSortieDonnee(true) {}

void LecteurOggMac::JoueSurSortieParDefaut() {
    if (!monTampon)
        return;
    if (!monDecodeur.Ouvre(*monTampon)) {
        std::cerr << "Input does not appear to be an Ogg bitstream. " << monTampon->Taille() << std::endl;
        return;
    }
    // The flag tells a null device that was given, which must end in the message below, from no
    // device given, which means the system default.
    const QAudioDevice sortie = maSortieDonnee ? maSortie : QMediaDevices::defaultAudioOutput();
    if (sortie.isNull()) {
        std::cerr << "Aucune sortie n'est disponible." << std::endl;
        monDecodeur.Ferme();
        return;
    }
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Float);
    format.setChannelCount(monDecodeur.Canaux());
    format.setSampleRate(static_cast<int>(monDecodeur.Frequence()));
    if (!sortie.isFormatSupported(format)) {
        std::cerr << "Impossible de configurer les paramètres du flux de sortie audio." << std::endl;
        monDecodeur.Ferme();
        return;
    }
    const double duree = monDecodeur.DureeTotale();
    FluxOgg flux(monDecodeur);
    // Unbuffered: what the sink has read is what was decoded, so the end is the real end.
    flux.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QAudioSink sink(sortie, format);
    QEventLoop boucle;
    // Connected before start, so that no state change is missed.
    QObject::connect(&sink, &QAudioSink::stateChanged, &boucle, [&](QAudio::State etat) {
        // Idle after the end: the device has played the last frames.
        if (LectureTerminee(etat, flux.atEnd()))
            boucle.quit();
    });
    QTimer borne;
    borne.setSingleShot(true);
    QObject::connect(&borne, &QTimer::timeout, &boucle, &QEventLoop::quit);
    sink.start(&flux);
    if (sink.error() != QAudio::NoError || sink.state() == QAudio::StoppedState) {
        std::cerr << "Impossible de lancer le système audio." << std::endl;
    } else {
        // 1.5 s gives 1500 + 2000 = 3500 ms; the cap of 3600 s keeps the product within an int.
        borne.start(static_cast<int>(std::min(duree, 3600.0) * 1000) + kMargeMs);
        // A stream of a few milliseconds may be played out before the loop turns.
        if (!LectureTerminee(sink.state(), flux.atEnd()))
            boucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The sink reads from the decoder through flux, so it stops before the decoder is closed.
    sink.stop();
    if (flux.Etat() == DecodeurOgg::Etat::Fin)
        std::cerr << "Fin du decodage du fichier ogg." << std::endl;
    else if (flux.Etat() == DecodeurOgg::Etat::Erreur)
        std::cerr << "Erreur dans le decodage du fichier ogg." << std::endl;
    monDecodeur.Ferme();
}
