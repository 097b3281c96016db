#pragma once

// The player over Qt Multimedia: a QAudioSink on the output device pulls 32-bit float frames,
// interleaved, at the stream's channel count and rate, from a device that decodes as it is read.
// The name stays that of the player it replaces.

#include "DecodeurOgg.h"
#include "LecteurOgg.h"

#include <QAudioDevice>

class LecteurOggMac : public LecteurOgg {
public:
    // On the default output device.
    explicit LecteurOggMac(std::shared_ptr<sdd::TamponMemoire> tampon);
    // On a given device (a null one: no output available).
    LecteurOggMac(std::shared_ptr<sdd::TamponMemoire> tampon, QAudioDevice sortie);

    // Turns a local event loop that leaves user input waiting: timers run, clicks wait. It ends when
    // the sink has played the last frames, or after the stream's length and a margin should it stall.
    void JoueSurSortieParDefaut() override;

private:
    DecodeurOgg monDecodeur;
    QAudioDevice maSortie;
    bool maSortieDonnee = false;
};
