# Quillane's connector for LibreOffice Writer.
#
# The "Quillane" menu's three commands: "Correcteur" publishes the active Writer document on the
# session bus as a text host (interface com.tolvane.QuilProtoTexteur) and asks Quillane to correct it,
# so that Quillane reads its text and writes each accepted correction back into the document;
# "Dictionnaires" and "Guides" send the selected words. Only D-Bus values cross, never a shell.
#
# The module also runs outside LibreOffice over any object with the methods of DocumentWriter, which
# is how it is tested without an office program.

import ctypes
import os
import sys
import threading

try:
    import dbus
    import dbus.mainloop.glib
    import dbus.service
except ImportError:  # python3-dbus missing: the commands say so instead of failing silently
    dbus = None

INTERFACE_HOTE = "com.tolvane.QuilProtoTexteur"
CHEMIN_HOTE = "/com/tolvane/QuilProtoTexteur"
PREFIXE_NOM_BUS = "com.tolvane.QuilProtoTexteur.Hote."
NOM_BUS_QUILLANE = "com.tolvane.Quillane"
CHEMIN_QUILLANE = "/com/tolvane/Quillane"
INTERFACE_REQUETES = "com.tolvane.Quillane.Requetes"
NOM_APPELANT = "LibreOffice Writer"
# The single zone of a Writer document: its body text.
NUMERO_ZONE = 1


def journal(texte):
    sys.stderr.write("Quillane (LibreOffice) : %s\n" % texte)
    sys.stderr.flush()


# ---- UTF-16 positions: the protocol counts UTF-16 units, Python code points.

def longueur16(texte):
    return len(texte.encode("utf-16-le")) // 2


def extrait16(texte, debut, fin):
    octets = texte.encode("utf-16-le")
    return octets[2 * debut:2 * fin].decode("utf-16-le", errors="replace")


def nom_bus(nom_enregistre):
    """The bus name of a registered name: ASCII letters, digits and "-" stay, every other UTF-8 byte
    (and a leading digit) becomes "_" and two lower-case hexadecimal digits."""
    element = []
    for i, octet in enumerate(nom_enregistre.encode("utf-8")):
        c = chr(octet)
        lettre = ("a" <= c <= "z") or ("A" <= c <= "Z") or c == "-"
        chiffre = "0" <= c <= "9"
        if lettre or (chiffre and i > 0):
            element.append(c)
        else:
            element.append("_%02x" % octet)
    return PREFIXE_NOM_BUS + "".join(element)


# ---- The Writer document

class DocumentWriter:
    """A Writer document as the host needs it: its text, its selection and replacements, in UTF-16
    positions of the body text (paragraphs joined by one character, as Writer's cursor counts)."""

    def __init__(self, modele):
        self.modele = modele

    def titre(self):
        try:
            return self.modele.getTitle()
        except Exception:
            return ""

    def chemin(self):
        url = self.modele.getURL()
        if not url:
            return ""
        import uno
        return uno.fileUrlToSystemPath(url)

    def texte(self):
        return self.modele.getText().getString()

    def _curseur(self, debut, fin):
        curseur = self.modele.getText().createTextCursor()
        curseur.gotoStart(False)
        for pas, etend in ((debut, False), (fin - debut, True)):
            while pas > 0:
                n = min(pas, 32767)  # goRight takes a 16-bit count
                if not curseur.goRight(n, etend):
                    break
                pas -= n
        return curseur

    def selection(self):
        controleur = self.modele.getCurrentController()
        if controleur is None:
            return (0, 0)
        try:
            plages = controleur.getSelection()
            plage = plages.getByIndex(0)
            texte = self.modele.getText()
            curseur = texte.createTextCursor()
            curseur.gotoStart(False)
            curseur.gotoRange(plage.getStart(), True)
            debut = longueur16(curseur.getString())
            return (debut, debut + longueur16(plage.getString()))
        except Exception:  # a selection outside the body text (a frame, a table, a shape)
            return (0, 0)

    def texte_selection(self):
        debut, fin = self.selection()
        return extrait16(self.texte(), debut, fin)

    def remplace(self, debut, fin, texte):
        self._curseur(debut, fin).setString(texte)
        return True

    def selectionne(self, debut, fin):
        controleur = self.modele.getCurrentController()
        if controleur is None:
            return False
        controleur.select(self._curseur(debut, fin))
        return True

    def modifications_en_attente(self):
        try:
            return self.modele.getRedlines().createEnumeration().hasMoreElements()
        except Exception:
            return False

    def amene_devant(self):
        controleur = self.modele.getCurrentController()
        if controleur is None:
            return False
        fenetre = controleur.getFrame().getContainerWindow()
        fenetre.setVisible(True)
        fenetre.setFocus()
        return True


# ---- The bus: a loop of our own, since a headless office runs none for us.

_verrou = threading.Lock()
_boucle = None
_hotes = {}


def demarre_boucle():
    """Serves the bus from a thread running GLib's default loop (dbus-python dispatches there)."""
    global _boucle
    with _verrou:
        if _boucle is not None:
            return
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        glib = ctypes.CDLL("libglib-2.0.so.0")
        glib.g_main_loop_new.restype = ctypes.c_void_p
        glib.g_main_loop_new.argtypes = [ctypes.c_void_p, ctypes.c_int]
        glib.g_main_loop_run.argtypes = [ctypes.c_void_p]
        _boucle = glib.g_main_loop_new(None, 0)
        threading.Thread(target=glib.g_main_loop_run, args=(_boucle,), daemon=True,
                         name="quillane-bus").start()


def _classe_hote():
    i = dbus.Int32

    class HoteTexte(dbus.service.Object):
        """The text host of one document, for Quillane's connector plug-in."""

        def __init__(self, bus, nom, document):
            self.document = document
            self.nom = nom
            self.zone = NUMERO_ZONE
            self.nom_bus = dbus.service.BusName(nom_bus(nom), bus, allow_replacement=False,
                                                replace_existing=False, do_not_queue=True)
            dbus.service.Object.__init__(self, bus, CHEMIN_HOTE, self.nom_bus)

        def _plage(self, debut, fin):
            texte = self.document.texte()
            if debut < 0 or fin < debut or fin > longueur16(texte):
                return None
            return extrait16(texte, debut, fin)

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="s")
        def donneCheminDocument(self):
            return self.document.chemin()

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="i")
        def textLength(self):
            return i(longueur16(self.document.texte()))

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="iii")
        def selectionStart_end(self):
            debut, fin = self.document.selection()
            return (i(1), i(debut), i(fin))

        @dbus.service.method(INTERFACE_HOTE, in_signature="ii", out_signature="bs")
        def textRangeFrom_to(self, debut, fin):
            plage = self._plage(debut, fin)
            return (plage is not None, plage or "")

        @dbus.service.method(INTERFACE_HOTE, in_signature="iis", out_signature="i")
        def replaceTextRangeFromNSString_to_with(self, debut, fin, texte):
            if self._plage(debut, fin) is None:
                return i(0)
            return i(1 if self.document.remplace(debut, fin, str(texte)) else 0)

        @dbus.service.method(INTERFACE_HOTE, in_signature="iis", out_signature="b")
        def peutCorriger_to_with(self, debut, fin, attendu):
            return self._plage(debut, fin) == str(attendu)

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="i")
        def makeSelectionVisible(self):
            return i(1)

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="i")
        def bringWindowToFront(self):
            return i(1 if self.document.amene_devant() else 0)

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="i")
        def bringAppToFront(self):
            return i(1 if self.document.amene_devant() else 0)

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="aa{sv}")
        def chercheLesZonesACorriger(self):
            texte = self.document.texte()
            debut, fin = self.document.selection()
            zone = dbus.Dictionary({
                "monTexte": texte,
                "monDebutSelection": i(debut),
                "maFinSelection": i(fin),
                "maLongueur": i(longueur16(texte)),
                "monID": i(NUMERO_ZONE),
                "aUneSelection": i(1),
                "jeSuisSujet": i(0),
                "suiviDesModifications": i(1 if self.document.modifications_en_attente() else 0),
            }, signature="sv")
            return dbus.Array([zone], signature="a{sv}")

        @dbus.service.method(INTERFACE_HOTE, in_signature="iii", out_signature="i")
        def selectTextRangeFrom_to_leID(self, debut, fin, zone):
            if zone not in (-1, NUMERO_ZONE) or self._plage(debut, fin) is None:
                return i(0)
            return i(1 if self.document.selectionne(debut, fin) else 0)

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="")
        def rompsLienCorrecteur(self):
            pass

        @dbus.service.method(INTERFACE_HOTE, in_signature="", out_signature="")
        def texteurMeurt(self):
            pass

    return HoteTexte


def publie(document, cle=None):
    """Publishes `document` (once per key) and answers its registered name: "Writer-<pid>-<n>", the
    process id as Quillane checks it against the owner of the bus name."""
    demarre_boucle()
    cle = cle if cle is not None else id(document)
    with _verrou:
        hote = _hotes.get(cle)
        if hote is None:
            nom = "Writer-%d-%d" % (os.getpid(), len(_hotes) + 1)
            hote = _classe_hote()(dbus.SessionBus(), nom, document)
            _hotes[cle] = hote
        return hote.nom


def envoie_requete(evenement, nom, document, mot=None):
    """Requete("QulQ", evenement, …) to Quillane, without waiting: Quillane calls the host back while
    the office goes on."""
    parametres = {
        "txtr": dbus.String(nom),
        "pid ": dbus.Int32(os.getpid()),
        "titr": dbus.String(document.titre()),
        "QuiA": dbus.String(NOM_APPELANT),
        "Vers": dbus.Int32(1),
    }
    if mot is not None:
        parametres["mot "] = dbus.String(mot)
    quillane = dbus.SessionBus().get_object(NOM_BUS_QUILLANE, CHEMIN_QUILLANE, introspect=False)
    quillane.Requete("QulQ", evenement, dbus.Dictionary(parametres, signature="sv"),
                     dbus_interface=INTERFACE_REQUETES,
                     reply_handler=lambda *r: None,
                     error_handler=lambda e: journal("Quillane n’a pas pris la demande : %s" % e))


def demande(evenement, document, avec_selection):
    if dbus is None:
        journal("python3-dbus manque : la demande ne peut pas partir.")
        return None
    nom = publie(document, cle=getattr(document, "cle", None))
    envoie_requete(evenement, nom, document, document.texte_selection() if avec_selection else None)
    return nom


# ---- The menu's commands (run by LibreOffice's Python script provider)

def _modele_actif():
    """The Writer document the command was run from: the script's own document, else the desktop's
    current one, else (a hidden document, as a headless office has them) the only text document open."""
    modele = XSCRIPTCONTEXT.getDocument()  # noqa: F821 (given by the script provider)
    if modele is not None:
        return modele
    bureau = XSCRIPTCONTEXT.getDesktop()  # noqa: F821
    cadre = bureau.getCurrentFrame()
    if cadre is not None and cadre.getController() is not None:
        return cadre.getController().getModel()
    textes = []
    composants = bureau.getComponents().createEnumeration()
    while composants.hasMoreElements():
        composant = composants.nextElement()
        if composant.supportsService("com.sun.star.text.TextDocument"):
            textes.append(composant)
    return textes[0] if len(textes) == 1 else None


def _lance(evenement, avec_selection):
    modele = _modele_actif()
    if modele is None or not modele.supportsService("com.sun.star.text.TextDocument"):
        journal("aucun document Writer actif.")
        return
    document = DocumentWriter(modele)
    document.cle = modele.getRuntimeUID() if hasattr(modele, "getRuntimeUID") else id(modele)
    demande(evenement, document, avec_selection)


def Correcteur(*arguments):
    _lance("Corr", False)


def Dictionnaires(*arguments):
    _lance("Dico", True)


def Guides(*arguments):
    _lance("Gram", True)


g_exportedScripts = (Correcteur, Dictionnaires, Guides)
