#pragma once

// Records the senders of the clicks on a count badge (the slot the cells call by name).

#include <QObject>

#include <vector>

class CibleClics : public QObject {
    Q_OBJECT
public slots:
    void cliqueSurNbCas(QObject* emetteur) { emetteurs.push_back(emetteur); }

public:
    std::vector<QObject*> emetteurs;
};
