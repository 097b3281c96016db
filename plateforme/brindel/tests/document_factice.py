# Runs the LibreOffice connector's script outside any office program, over a made-up Writer document:
#   python3 document_factice.py <the script's folder> <Corr|Dico|Gram> <text> <start> <end>
# It publishes the document and sends the request as the menu command would, prints "pret <name>",
# then a line "texte <the text as JSON>" after each change, and serves the bus until its input closes.
import json
import sys

sys.path.insert(0, sys.argv[1])
import quillane  # noqa: E402


class DocumentFactice:
    def __init__(self, texte, debut, fin):
        self.contenu = texte
        self.plage = (debut, fin)

    def titre(self):
        return "Lettre factice"

    def chemin(self):
        return ""

    def texte(self):
        return self.contenu

    def selection(self):
        return self.plage

    def texte_selection(self):
        return quillane.extrait16(self.contenu, *self.plage)

    def remplace(self, debut, fin, texte):
        unites = self.contenu.encode("utf-16-le")
        self.contenu = (unites[:2 * debut] + texte.encode("utf-16-le") + unites[2 * fin:]).decode("utf-16-le")
        print("texte " + json.dumps(self.contenu), flush=True)
        return True

    def selectionne(self, debut, fin):
        self.plage = (debut, fin)
        return True

    def modifications_en_attente(self):
        return False

    def amene_devant(self):
        return True


evenement, texte, debut, fin = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
document = DocumentFactice(texte, debut, fin)
nom = quillane.demande(evenement, document, evenement != "Corr")
print("pret " + nom, flush=True)
sys.stdin.read()
