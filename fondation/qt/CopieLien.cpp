/*
 * Puts an address on the clipboard in two forms, encoded text and a URL list.
 */
#include "fondation/qt/CopieLien.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

void CopieLien(const QUrl& adresse) {
    if (adresse.isEmpty() || !adresse.isValid())
        return;
    auto* donnees = new QMimeData;
    donnees->setText(adresse.toString(QUrl::FullyEncoded));
    donnees->setUrls({adresse});
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(donnees);
}
