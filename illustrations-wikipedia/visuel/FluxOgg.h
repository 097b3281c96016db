#pragma once

// What the audio sink pulls from: decodes as it is read. The end and an error are only noted here;
// the messages are written by the playing side once the sink stops, never from inside the reading.

#include "DecodeurOgg.h"

#include <QAudio>
#include <QIODevice>

#include <atomic>

class FluxOgg : public QIODevice {
public:
    explicit FluxOgg(DecodeurOgg& decodeur) : monDecodeur(decodeur) {}
    bool isSequential() const override { return true; }
    bool atEnd() const override { return monEtat != DecodeurOgg::Etat::Continue; }
    DecodeurOgg::Etat Etat() const { return monEtat; }

protected:
    qint64 readData(char* donnees, qint64 taille) override {
        if (monEtat != DecodeurOgg::Etat::Continue)
            return 0;
        const auto octetsParTrame = static_cast<qint64>(sizeof(float)) * monDecodeur.Canaux();
        const qint64 trames = taille / octetsParTrame;
        if (trames <= 0)
            return 0;
        DecodeurOgg::Etat etat;
        // The last block is completed with silence, so the sink plays its last frames in full.
        monDecodeur.Remplis(reinterpret_cast<float*>(donnees), static_cast<std::size_t>(trames), etat);
        monEtat = etat;
        return trames * octetsParTrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    DecodeurOgg& monDecodeur;
    std::atomic<DecodeurOgg::Etat> monEtat{DecodeurOgg::Etat::Continue};
};


// Idle only counts once the stream is at its end: the device has then played the last frames (an
// underrun in the middle is not the end, and neither is the decoder reaching it).
bool LectureTerminee(QAudio::State etat, bool fluxALaFin);
