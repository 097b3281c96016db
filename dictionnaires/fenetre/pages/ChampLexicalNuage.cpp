// The word cloud of the lexical-field page: its refresh, its links, its two places and the move
// between them, its two filters and the buttons of the cloud-navigation history.

#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"

#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/fenetre/pages/ChLexDataSource.h"
#include "fondation/CentreNotifications.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/GestionnaireSchemaPages.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ResultatsChLex.h"
#include "lexivor/XMLGenerateurChampLexical.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QPropertyAnimation>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// The cloud's container fills its place a point beyond each edge but the small place's top.
QRect CadreDansPlaceNuage(const QWidget* place, bool maximisee) {
    // A small place of 300 by 200 gives a frame at (-1, 0) of 302 by 201; maximised, the same
    // place would give (-1, -1) and 302 by 202.
    return place->rect().adjusted(-1, maximisee ? -1 : 0, 1, 1);
}

QComboBox* FiltreNuageChLex(QWidget* parent, const char* nom) {
    auto* filtre = new QComboBox(parent);
    filtre->setObjectName(QString::fromLatin1(nom));
    filtre->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return filtre;
}

// Signals are blocked while the menu is emptied and refilled, so no listener sees the passing
// states. A selection out of range is ignored, which leaves the combo box on the entry Qt chose,
// the first one when there are entries.
void RemplisMenuChLex(QComboBox* menu, const std::vector<UniChaine>& textes, long selection) {
    const QSignalBlocker bloque(menu);
    menu->clear();
    for (const UniChaine& texte : textes)
        menu->addItem(VersQString(texte));
    if (selection >= 0 && selection < menu->count())
        menu->setCurrentIndex(static_cast<int>(selection));
    menu->adjustSize();
}

// The identity of a history word: its entry, or for a word without one its text.
std::int64_t IdentiteMotChLex(const InterfaceAnalex_MotResultat& mot) {
    if (mot.DonneNumeroEntree() != 0)
        return mot.DonneNumeroEntree();
    // Setting bit 40 keeps the hash from being zero and apart from any entry number below 2^40.
    // The shift needs a 64-bit size_t.
    return static_cast<std::int64_t>(std::hash<std::string>()(mot.DonneMot().EnUTF8()) | (std::size_t{1} << 40));
}

} // namespace

// Builds the cloud's widgets inside the small place, which must already exist. From top to bottom
// the container holds the filter bar, the history buttons and the web view.
void ChampLexicalViewController::ConstruisNuage() {
    monConteneurNuage = new QWidget(maPlaceMinimisee);
    monConteneurNuage->setObjectName(QStringLiteral("conteneurNuage"));
    auto* disposition = new QVBoxLayout(monConteneurNuage);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    maBarreFiltres = new DCToolbarTronqueeAvecMenu(monConteneurNuage);
    maBarreFiltres->setObjectName(QStringLiteral("barreFiltres"));
    // A height of zero keeps the bar out of sight; ajusteBarresNuage and remplisFiltresSens open
    // it when there is something to filter.
    maBarreFiltres->setFixedHeight(0);
    monFiltreSens = FiltreNuageChLex(monConteneurNuage, "filtreSens");
    monFiltreCategorie = FiltreNuageChLex(monConteneurNuage, "filtreCategorieNuage");
    maBarreFiltres->setBoutons({monFiltreSens, monFiltreCategorie});
    // The activated signal comes from the user's choice only, so setting an index in code does not
    // call the filter handlers back.
    connect(monFiltreSens, &QComboBox::activated, this, [this] { changerFiltreSens(); });
    connect(monFiltreCategorie, &QComboBox::activated, this, [this] { changerFiltreCategorie(); });
    mesBoutonsHistorique = new DCHistoriqueBoutons(monConteneurNuage);
    mesBoutonsHistorique->setObjectName(QStringLiteral("historiqueBoutons"));
    mesBoutonsHistorique->setDelegate(this);
    mesBoutonsHistorique->hide();
    QFont petite = QApplication::font();
    // The floor matters for a font sized in pixels: its point size reads -1, and -1 - 2 would be
    // an invalid size.
    petite.setPointSizeF(std::max(1.0, petite.pointSizeF() - 2));
    mesBoutonsHistorique->setFont(petite);
    disposition->addWidget(maBarreFiltres);
    disposition->addWidget(mesBoutonsHistorique);

    maVueNuage = new QuilWebView(monConteneurNuage);
    maVueNuage->setObjectName(QStringLiteral("monWebView"));
    // Hidden until its page has loaded, it keeps its place and size meanwhile.
    QSizePolicy politique = maVueNuage->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    maVueNuage->setSizePolicy(politique);
    // Its colours and backgrounds go to paper too.
    maVueNuage->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    insererWebViewNuage(maVueNuage, monConteneurNuage);
    // Its size changes make the cloud again.
    maVueNuage->installEventFilter(this);
    // With a zero interval the timer fires once the pending events are handled. afficheNuage_
    // starts it, so it must exist before a refresh is requested.
    monMinuteurNuage = new QTimer(this);
    monMinuteurNuage->setSingleShot(true);
    monMinuteurNuage->setInterval(0);
    connect(monMinuteurNuage, &QTimer::timeout, this, [this] { afficheNuage(); });
    PlaceConteneurNuage();
}

QPropertyAnimation* ChampLexicalViewController::animationNuage() const {
    return qobject_cast<QPropertyAnimation*>(monAnimation.data());
}

// The view goes in hidden and stays so until ChargementTermine reports a successful load. Its
// stretch of 1 gives it the height the bars leave.
void ChampLexicalViewController::insererWebViewNuage(QuilWebView* webView, QWidget* conteneur) {
    webView->hide();
    webView->setParent(conteneur);
    if (auto* disposition = qobject_cast<QVBoxLayout*>(conteneur->layout()))
        disposition->addWidget(webView, 1);
}

void ChampLexicalViewController::PlaceConteneurNuage() {
    // During a move the animation owns the container's geometry, and placing it here would make it
    // jump. TermineDeplacementNuage clears the flag before calling this method.
    if (monDeplacementEnCours || !monConteneurNuage)
        return;
    QWidget* place = monConteneurNuage->parentWidget();
    if (place == maPlaceMinimisee || place == maPlaceMaximisee)
        monConteneurNuage->setGeometry(CadreDansPlaceNuage(place, place == maPlaceMaximisee));
}

// ---- Refresh

void ChampLexicalViewController::afficheNuage_() {
    // However many requests come in one turn of the event loop, one refresh follows it.
    monMinuteurNuage->start();
}

void ChampLexicalViewController::afficheNuage() {
    // A direct call also settles a pending request, which would otherwise make the same cloud a
    // second time.
    monMinuteurNuage->stop();
    if (!monCtrl)
        return;
    ++monNombreAffichagesNuage;
    // The page is laid out at the web view's size: its container's layout must have placed it (it may
    // have just moved in).
    if (QWidget* conteneur = maVueNuage->parentWidget(); conteneur && conteneur->layout())
        conteneur->layout()->activate();
    const double multiplicateur = maVueNuage->zoomFactor();
    const UniChaine xml = monCtrl->DonneXMLNuage(maVueNuage->width(), maVueNuage->height(), multiplicateur);
    // Without XML the view gets an empty page, so the previous word's cloud does not stay on
    // display.
    if (!xml.EstVide()) {
        afficheXMLDansWebView(maVueNuage, xml, false);
    } else {
        GestionnaireSchemaPages::Instance().MetsDossier(QString::fromLatin1(kHoteAffichage),
                                                       VersQString(XMLGenerateurOuvrage::DonneDossierDeBase()));
        maVueNuage->ChargeHTML(QString());
    }
}

void ChampLexicalViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    if (&vue == maVueNuage) {
        // The reload is reported whether or not it succeeded, but only a success shows the view:
        // after a failure a hidden view stays hidden.
        PageRechargee(vue);
        if (reussi)
            maVueNuage->show();
        return;
    }
    OuvrageViewController::ChargementTermine(vue, reussi);
}

// ---- Links

bool ChampLexicalViewController::webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) {
    // Links from the definition view, or from no view at all, belong to the secondary definition
    // controller, which receives an empty string when there is no link. The rest of the method
    // deals with the cloud's own links.
    if (!webView || webView == maVueDef) {
        if (monCtrlDefSecondaire)
            monCtrlDefSecondaire->TraiteLien(lien.value_or(UniChaine()));
        return false;
    }
    if (!lien || !monCtrl)
        return false;
    XMLGenerateurChampLexical::eTypeLien type = XMLGenerateurChampLexical::kLienAucun;
    std::vector<UniChaine> arguments;
    XMLGenerateurChampLexical::DonneTypeLien(*lien, &type, arguments);
    switch (type) {
    case XMLGenerateurChampLexical::kLienSens:
        // The argument is a zero-based index: "2" selects the third sense. Text that is not a
        // number reads as 0, the first sense.
        if (!arguments.empty())
            selectionneSensALIndex(std::atoi(arguments[0].EnUTF8().c_str()), true);
        break;
    case XMLGenerateurChampLexical::kLienMaximise:
        // The page's flag still holds the old state here. The divider position is saved on the way
        // to the large cloud only, before the end of the move hides the splitter.
        if (!monNuageMaximisay)
            EnregistrePositionDivider();
        if (monFiltreCategorie && monFiltreCategorie->count() > 0)
            monFiltreCategorie->setCurrentIndex(0);
        // The controller's flag and the page's are separate: this flips the first, then
        // afficherNuageMaximisay compares the new value with the second and does nothing if they
        // already agree.
        monCtrl->monNuageMaximisay = !monCtrl->monNuageMaximisay;
        monCtrl->monIndexFiltreCategorie = 0;
        afficherNuageMaximisay(monCtrl->monNuageMaximisay, true);
        CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoRafraichirFenetreNotification, this);
        emit rafraichirFenetre();
        break;
    default:
        // The controller refuses a link that does not decode; nothing changes here then.
        monCtrl->TraiteLien(*lien);
        break;
    }
    return false;
}

// ---- The two places

void ChampLexicalViewController::afficherNuageMaximisay(bool maximise, bool anime) {
    if (!maVue || maximise == monNuageMaximisay)
        return;
    // Set before the bars are adjusted, since ajusteBarresNuage reads the flag to choose the
    // height and font of the new state.
    monNuageMaximisay = maximise;
    // Stopping an animation midway does not emit finished, so the interrupted move never runs its
    // end. monDeplacementEnCours stays true until the new move completes.
    if (QPropertyAnimation* enCours = animationNuage())
        enCours->stop();
    // Out of the hierarchy while it moves: its page is made again once, at its new size.
    QWidget* conteneur = maVueNuage->parentWidget();
    maVueNuage->hide();
    if (conteneur && conteneur->layout())
        conteneur->layout()->removeWidget(maVueNuage);
    maVueNuage->setParent(nullptr);

    // Holding Shift slows the move down. The query reads the keyboard's present state, not that of
    // the last event handled.
    const int duree = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier ? kDureeAnimationLenteMs
                                                                                     : kDureeAnimationMs;
    const QSize petite = maPlaceMinimisee->size();
    const QRect grand = CadreDansPlaceNuage(maPlaceMaximisee, true);
    // The small cloud's corner of the maximised place.
    const auto coin = [this, petite] {
        // QRect built from two points includes both corners. With a maximised place of 1000 by 700
        // and a small one of 300 by 200, it runs from (699, 500) to (1000, 700), thus 302 by 201,
        // the very size CadreDansPlaceNuage gives in the small place. The cloud therefore does not
        // change size when it changes parent.
        const QRect r = maPlaceMaximisee->rect();
        return QRect(QPoint(r.width() - petite.width() - 1, r.height() - petite.height()), QPoint(r.width(), r.height()));
    };
    monDeplacementEnCours = true;
    QPointer<ChampLexicalViewController> moi(this);
    if (maximise) {
        maPlaceMaximisee->show();
        maPlaceMaximisee->raise();
        // Changing parent hides a widget, hence the show below. The container starts from the
        // small cloud's corner and grows from there.
        monConteneurNuage->setParent(maPlaceMaximisee);
        monConteneurNuage->setGeometry(coin());
        monConteneurNuage->show();
        ajusteBarresNuage();
        const auto fin = [moi] {
            if (moi)
                moi->TermineDeplacementNuage(true);
        };
        if (anime) {
            Anime(grand, duree, fin);
        } else {
            // Without animation the geometry set above is provisional: the end of the move places
            // the container at its full frame.
            fin();
        }
    } else {
        // Shown at the start of the shrinking, so that the page is already there as the cloud
        // uncovers it.
        monSplitPrincipal->show();
        ajusteBarresNuage();
        const auto fin = [moi] {
            if (moi)
                moi->TermineDeplacementNuage(false);
        };
        // The corner is in the maximised place's coordinates, so the animation makes sense only
        // while the container is a child of that place.
        if (anime && monConteneurNuage->parentWidget() == maPlaceMaximisee) {
            Anime(coin(), duree, fin);
        } else {
            fin();
        }
    }
}

// Moves the container from its present geometry to the given one, then calls fin. The animation
// deletes itself when stopped; monAnimation keeps hold of it so that a new move can interrupt it.
void ChampLexicalViewController::Anime(const QRect& arrivee, int duree, const std::function<void()>& fin) {
    auto* animation = new QPropertyAnimation(monConteneurNuage, "geometry", this);
    animation->setDuration(duree);
    animation->setStartValue(monConteneurNuage->geometry());
    animation->setEndValue(arrivee);
    connect(animation, &QPropertyAnimation::finished, this, fin);
    monAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The order counts: the flag is cleared so that PlaceConteneurNuage acts, the container gets its
// final parent and frame, and only then does the web view return. The refresh is deferred, so the
// page is made at the final size.
void ChampLexicalViewController::TermineDeplacementNuage(bool maximise) {
    monDeplacementEnCours = false;
    if (maximise) {
        monSplitPrincipal->hide();
    } else {
        monConteneurNuage->setParent(maPlaceMinimisee);
        monConteneurNuage->show();
        maPlaceMaximisee->hide();
    }
    PlaceConteneurNuage();
    insererWebViewNuage(maVueNuage, monConteneurNuage);
    afficheNuage_();
}

// The bar belongs to the maximised cloud. One category entry is enough to show it, whereas the
// sense filter needs at least two senses to count.
bool ChampLexicalViewController::peutAfficherBarreFiltres() const {
    if (!monNuageMaximisay)
        return false;
    if (monFiltreCategorie && monFiltreCategorie->count() > 0)
        return true;
    return monFiltreSens && monFiltreSens->count() > 1;
}

void ChampLexicalViewController::ajusteBarresNuage() {
    maBarreFiltres->setFixedHeight(peutAfficherBarreFiltres() ? kHauteurBarreFiltres : 0);
    QFont police = QApplication::font();
    // The small cloud uses the reduced font set in ConstruisNuage; the maximised one gets the
    // application's size back.
    if (!monNuageMaximisay)
        police.setPointSizeF(std::max(1.0, police.pointSizeF() - 2));
    mesBoutonsHistorique->setFont(police);
}

// ---- Filters

void ChampLexicalViewController::remplisFiltresNuage() {
    if (!monCtrl || !monFiltreCategorie)
        return;
    const std::vector<UniChaine> categories = monCtrl->DonneCategoriesFiltre();
    RemplisMenuChLex(monFiltreCategorie, categories, static_cast<long>(monCtrl->monIndexFiltreCategorie));
    // A menu of one or two entries stays visible but disabled; from three on it can be used.
    monFiltreCategorie->setEnabled(monFiltreCategorie->count() > 2);
}

void ChampLexicalViewController::remplisFiltresSens() {
    if (!monCtrl || !monFiltreSens)
        return;
    RemplisMenuChLex(monFiltreSens, monCtrl->DonneSensFiltre(), monCtrl->monIndexSelectionSens);
    maBarreFiltres->setFixedHeight(peutAfficherBarreFiltres() ? kHauteurBarreFiltres : 0);
    // metsBoutonsBarreFiltres reads this property to decide whether the sense filter goes into the
    // bar, so this method must run first for the bar to follow a change of senses.
    monFiltreSens->setProperty("cacheParLaPage", monFiltreSens->count() < 2);
}

void ChampLexicalViewController::metsBoutonsBarreFiltres() {
    if (!monFiltreSens || !monFiltreCategorie)
        return;
    // The bar deletes the buttons it drops: both come back from it first.
    for (QWidget* bouton : maBarreFiltres->rendsBoutons())
        bouton->setParent(monConteneurNuage);
    const bool sensCache = monFiltreSens->property("cacheParLaPage").toBool();
    monFiltreSens->setHidden(sensCache);
    // A hidden sense filter is not given to the bar: it remains a child of the container, ready
    // for a word with several senses.
    if (sensCache)
        maBarreFiltres->setBoutons({monFiltreCategorie});
    else
        maBarreFiltres->setBoutons({monFiltreSens, monFiltreCategorie});
    maBarreFiltres->quil_layout();
}

void ChampLexicalViewController::changerFiltreCategorie() {
    if (!monCtrl)
        return;
    if (const int index = monFiltreCategorie->currentIndex(); index >= 0)
        monCtrl->monIndexFiltreCategorie = static_cast<unsigned>(index);
    afficheNuage_();
}

void ChampLexicalViewController::changerFiltreSens() {
    // Goes through the common path, so the list's selection and the category menu follow the new
    // sense.
    if (const int index = monFiltreSens->currentIndex(); index >= 0)
        selectionneSensALIndex(index, true);
}

void ChampLexicalViewController::selectionneLeSens(const SensChLex* sens, bool aussiListe) {
    const ResultatsChLex* resultats = monCtrl ? monCtrl->DonneResultats() : nullptr;
    if (!resultats || !sens)
        return;
    const auto& tous = resultats->DonneSens();
    // Senses are matched by address: the pointer must come from the results the controller holds
    // now, and an equal copy would not be found. A sense already selected changes nothing, which
    // spares a new cloud when the choice stays within one sense.
    for (std::size_t i = 0; i < tous.size(); ++i)
        if (&tous[i] == sens) {
            if (static_cast<int>(i) != monCtrl->monIndexSelectionSens)
                selectionneSensALIndex(static_cast<int>(i), aussiListe);
            return;
        }
}

void ChampLexicalViewController::selectionneSensALIndex(int index, bool aussiListe) {
    if (!monCtrl)
        return;
    // Stored before the list is touched: if the change of selection leads back to
    // selectionneLeSens, that sense is already current and the call ends there. The category
    // filter returns to its first entry because the categories depend on the sense.
    monCtrl->monIndexSelectionSens = index;
    monCtrl->monIndexFiltreCategorie = 0;
    if (aussiListe) {
        // The first word of the sense's first category, when the outline shows it.
        LigneDOV* racine = maSource->donneRacine();
        LigneDOV* sens = racine ? racine->enfantALIndexSansFiltre(index) : nullptr;
        // A negative row means the outline does not show the item at present; the list then keeps
        // its selection, while the cloud still changes.
        if (sens && maListeView()->rowForItem(sens) >= 0) {
            LigneDOV* categorie = sens->enfantALIndexSansFiltre(0);
            LigneDOV* mot = categorie ? categorie->enfantALIndexSansFiltre(0) : nullptr;
            if (mot && maListeView()->rowForItem(mot) >= 0) {
                maListeView()->remetsSelection(mot);
                maListeView()->scrollTo(maSource->DonneIndex(mot), QAbstractItemView::PositionAtCenter);
            }
        }
    }
    remplisFiltresNuage();
    if (monFiltreSens && index >= 0 && index < monFiltreSens->count()) {
        // The controller already has this index, so the menu is only brought into line, without
        // signalling.
        const QSignalBlocker bloque(monFiltreSens);
        monFiltreSens->setCurrentIndex(index);
    }
    afficheNuage_();
}

// ---- History buttons

void ChampLexicalViewController::ajusteHistoriqueNavigationNuage() {
    if (!monCtrl)
        return;
    const std::vector<std::unique_ptr<InterfaceAnalex_MotResultat>> mots = monCtrl->DonneMotsHistorique();
    monCtrl->MetsHistoriqueEnTete();
    // Only the part that differs is rebuilt. If the buttons show A, B, C and the history is now A,
    // B, D, E, position stops at 2: C is removed, then D and E are added.
    std::size_t position = 0;
    while (position < mots.size() && position < monHistoriqueAffichee.size() &&
           IdentiteMotChLex(*mots[position]) == monHistoriqueAffichee[position])
        ++position;
    if (position < monHistoriqueAffichee.size()) {
        mesBoutonsHistorique->enleverBoutonsAvecRange(static_cast<int>(position),
                                                      static_cast<int>(monHistoriqueAffichee.size() - position));
        // monHistoriqueAffichee mirrors the buttons one for one, so every removal or addition must
        // be made in both.
        monHistoriqueAffichee.resize(position);
    }
    QStringList titres;
    for (std::size_t i = position; i < mots.size(); ++i) {
        titres.push_back(VersQString(mots[i]->DonneMot()));
        monHistoriqueAffichee.push_back(IdentiteMotChLex(*mots[i]));
    }
    if (!titres.isEmpty())
        mesBoutonsHistorique->ajouterBoutons(titres);
    // Selected after the buttons are updated, since the index may be that of a button just added.
    const int index = static_cast<int>(monCtrl->monIndexHistoriqueNavigationNuage);
    mesBoutonsHistorique->setIndexSelectionnay(index);
    mesBoutonsHistorique->scrollBoutonAtIndex(index);
    // A history of fewer than two words offers nowhere to go; its buttons are kept up to date but
    // hidden.
    mesBoutonsHistorique->setHidden(mots.size() < 2);
}

void ChampLexicalViewController::historiqueBoutonSelectionAChangay(DCHistoriqueBoutons* boutons) {
    // A negative index means no selection, and the cast to unsigned would turn it into a huge
    // position.
    if (monCtrl && boutons->indexSelectionnay() >= 0)
        monCtrl->AfficheEtatHistorique(static_cast<unsigned>(boutons->indexSelectionnay()));
}
