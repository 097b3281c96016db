#pragma once

// A document's formatting between its files (TexteRiche) and the text view (QTextDocument).
// Attachments are image resources of the document, named by their file names.

#include "application/documents/TexteRiche.h"

class QTextDocument;

// Replaces the contents of `document`.
void MetsTexteRiche(const TexteRiche& texte, QTextDocument& document);
// The formatting the files keep; images without a usable name get one ("image1.png" …), and images
// given as pictures rather than bytes are written as PNG.
TexteRiche DonneTexteRiche(const QTextDocument& document);
