/*
 * Copies a formatted text into a Qt document and reads one back, going through blocks, fragments
 * and image resources. Writing registers the attachment bytes first, then inserts paragraph after
 * paragraph with one cursor. Reading walks the blocks in order, turns fragments into runs and
 * fetches image bytes by name from the document's resources. Small helpers translate formats and
 * alignments in both directions, and a final normalisation joins runs that the conversion made
 * equal.
 */
#include "application/documents/qt/ConversionTexteRiche.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <set>

namespace {

QString VersQ(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Sets only the properties that differ from the defaults. An unset property lets the view's own
// font and colours apply, and DepuisFormat reads it back as the default value.
QTextCharFormat VersFormat(const FormatCaracteres& f) {
    QTextCharFormat q;
    if (!f.police.empty())
        q.setFontFamilies(QStringList{VersQ(f.police)});
    if (f.taille > 0)
        q.setFontPointSize(f.taille);
    if (f.gras)
        q.setFontWeight(QFont::Bold);
    if (f.italique)
        q.setFontItalic(true);
    if (f.souligne)
        q.setFontUnderline(true);
    // fromRgb ignores the alpha byte, so a plain 0xRRGGBB gives an opaque colour although its top
    // byte is zero.
    if (f.couleur)
        q.setForeground(QColor::fromRgb(static_cast<QRgb>(*f.couleur)));
    if (f.fond)
        q.setBackground(QColor::fromRgb(static_cast<QRgb>(*f.fond)));
    return q;
}

FormatCaracteres DepuisFormat(const QTextCharFormat& q) {
    FormatCaracteres f;
    if (q.hasProperty(QTextFormat::FontFamilies)) {
        // A run holds a single font name, so the fallback families after the first are dropped.
        const QStringList familles = q.fontFamilies().toStringList();
        if (!familles.isEmpty())
            f.police = familles.first().toStdU16String();
    }
    if (q.hasProperty(QTextFormat::FontPointSize))
        f.taille = q.fontPointSize();
    // The weight becomes a yes or no: DemiBold reads as not bold, while Black reads as bold and
    // would be written back as Bold.
    f.gras = q.hasProperty(QTextFormat::FontWeight) && q.fontWeight() >= QFont::Bold;
    f.italique = q.fontItalic();
    f.souligne = q.fontUnderline();
    // The mask removes the alpha byte that rgb() sets: opaque red 0xFFFF0000 becomes 0xFF0000.
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush)
        f.couleur = q.foreground().color().rgb() & 0xFFFFFFu;
    if (q.hasProperty(QTextFormat::BackgroundBrush) && q.background().style() != Qt::NoBrush)
        f.fond = q.background().color().rgb() & 0xFFFFFFu;
    return f;
}

// The value is a set of flags that may also hold vertical ones, hence the bit tests instead of a
// switch. Without a known horizontal flag the result is left.
Alignement DepuisAlignement(Qt::Alignment a) {
    if (a & Qt::AlignHCenter)
        return Alignement::Centre;
    if (a & Qt::AlignJustify)
        return Alignement::Justifie;
    if (a & Qt::AlignRight)
        return Alignement::Droite;
    return Alignement::Gauche;
}

Qt::Alignment VersAlignement(Alignement a) {
    switch (a) {
    case Alignement::Droite:
        return Qt::AlignRight;
    case Alignement::Centre:
        return Qt::AlignHCenter;
    case Alignement::Justifie:
        return Qt::AlignJustify;
    case Alignement::Gauche:
        break;
    }
    return Qt::AlignLeft;
}

// Tells whether an image name can serve unchanged as an attachment's file name. The limit counts
// UTF-8 bytes, not characters, so an "é" uses two of the 200. TXT.rtf is refused because an RTFD
// package keeps its own text under that name.
bool EstNomFichierSimple(const QString& nom) {
    return !nom.isEmpty() && !nom.contains('/') && !nom.contains(':') && nom != "." && nom != ".." &&
           nom != "TXT.rtf" && nom.toUtf8().size() <= 200;
}

// Resources held as bytes come back unchanged, so an attachment keeps its original encoding; only
// decoded pictures are encoded as PNG. An empty result means that there is no usable image under
// this name.
std::string OctetsImage(const QTextDocument& document, const QString& nom) {
    const QVariant r = document.resource(QTextDocument::ImageResource, QUrl(nom));
    if (r.typeId() == QMetaType::QByteArray) {
        const QByteArray o = r.toByteArray();
        return std::string(o.constData(), static_cast<std::size_t>(o.size()));
    }
    QImage image;
    if (r.typeId() == QMetaType::QImage)
        image = r.value<QImage>();
    else if (r.typeId() == QMetaType::QPixmap)
        image = r.value<QPixmap>().toImage();
    if (image.isNull())
        return {};
    QByteArray o;
    QBuffer tampon(&o);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return std::string(o.constData(), static_cast<std::size_t>(o.size()));
}

} // namespace

void MetsTexteRiche(const TexteRiche& texte, QTextDocument& document) {
    document.clear();
    for (const auto& [nom, octets] : texte.piecesJointes)
        document.addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(nom)),
                             QByteArray(octets.data(), static_cast<qsizetype>(octets.size())));
    QTextCursor curseur(&document);
    // The edit block groups the insertions into one change of the document.
    curseur.beginEditBlock();
    bool premier = true;
    for (const Paragraphe& p : texte.paragraphes) {
        QTextBlockFormat bloc;
        bloc.setAlignment(VersAlignement(p.alignement));
        // A cleared document still has one block, which the first paragraph takes over. Inserting
        // a block here too would leave an empty paragraph at the top.
        if (premier)
            curseur.setBlockFormat(bloc);
        else
            curseur.insertBlock(bloc, QTextCharFormat());
        premier = false;
        for (const Segment& s : p.segments) {
            const QTextCharFormat format = VersFormat(s.format);
            if (!s.pieceJointe.empty()) {
                // Merging the run's format keeps its font and colours on the image, where
                // DepuisFormat finds them again. The run's text is not inserted, because
                // insertImage puts in the U+FFFC character itself.
                QTextImageFormat image;
                image.merge(format);
                image.setName(QString::fromStdString(s.pieceJointe));
                curseur.insertImage(image);
            } else {
                curseur.insertText(VersQ(s.texte), format);
            }
        }
    }
    curseur.endEditBlock();
}

TexteRiche DonneTexteRiche(const QTextDocument& document) {
    TexteRiche texte;
    // A new TexteRiche starts with one empty paragraph, which would otherwise precede those read
    // from the blocks.
    texte.paragraphes.clear();
    std::set<std::string> nomsPris;
    int numeroImage = 0;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        Paragraphe p;
        p.alignement = DepuisAlignement(bloc.blockFormat().alignment());
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const FormatCaracteres f = DepuisFormat(format);
            if (!format.isImageFormat()) {
                p.segments.push_back(Segment{fragment.text().toStdU16String(), f, {}});
                continue;
            }
            const QString nomQt = format.toImageFormat().name();
            // Qt joins neighbouring images of identical format into one fragment: the same picture
            // twice in a row has length 2 and must give two runs.
            for (int i = 0; i < fragment.length(); ++i) {
                std::string nom = nomQt.toStdString();
                std::string octets = OctetsImage(document, nomQt);
                // An image without bytes gets a generated name even if its own is valid. The
                // counter runs through the whole document and skips names already met: after a
                // kept "image1.png", the next generated name is "image2.png".
                if (!EstNomFichierSimple(nomQt) || octets.empty()) {
                    do
                        nom = "image" + std::to_string(++numeroImage) + ".png";
                    while (nomsPris.count(nom));
                }
                nomsPris.insert(nom);
                // Without bytes the run stays in the text with its name, but piecesJointes gets no
                // entry for it.
                if (!octets.empty())
                    texte.piecesJointes[nom] = std::move(octets);
                p.segments.push_back(Segment{std::u16string(1, TexteRiche::kCaracterePieceJointe), f, nom});
            }
        }
        texte.paragraphes.push_back(std::move(p));
    }
    // Fragments may differ only in properties that FormatCaracteres does not hold, such as
    // strikeout; their runs are now equal and get merged.
    texte.Normalise();
    return texte;
}
