# Drives the real LibreOffice for a test, headless: starts it on a profile, opens a new Writer document
# holding a text, and runs the "Quillane" menu's "Correcteur" command on it, as a click would.
#   python3 writer_reel.py <profile URL> <text>
# Prints "pret", then answers each input line "texte" with "texte <the document's text as JSON>";
# closes the office when its input closes.
import json
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

COMMANDE = ("vnd.sun.star.script:Quillane.oxt|python|quillane.py$Correcteur"
            "?language=Python&location=user:uno_packages")

profil, texte = sys.argv[1], sys.argv[2]
tube = "quillane_essai_%d" % os.getpid()
office = subprocess.Popen(["/usr/lib/libreoffice/program/soffice", "--headless", "--invisible", "--norestore",
                           "--nologo", "--nodefault", "-env:UserInstallation=" + profil,
                           "--accept=pipe,name=%s;urp;" % tube])
try:
    local = uno.getComponentContext()
    resolveur = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    contexte = None
    for _ in range(1200):
        try:
            contexte = resolveur.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % tube)
            break
        except NoConnectException:
            time.sleep(0.1)
    gestionnaire = contexte.ServiceManager
    bureau = gestionnaire.createInstanceWithContext("com.sun.star.frame.Desktop", contexte)
    cache = PropertyValue()
    cache.Name, cache.Value = "Hidden", True
    document = bureau.loadComponentFromURL("private:factory/swriter", "_blank", 0, (cache,))
    document.getText().setString(texte)
    cadre = document.getCurrentController().getFrame()
    repartiteur = gestionnaire.createInstanceWithContext("com.sun.star.frame.DispatchHelper", contexte)
    repartiteur.executeDispatch(cadre, COMMANDE, "", 0, ())
    print("pret", flush=True)
    for ligne in sys.stdin:
        if ligne.strip() == "texte":
            print("texte " + json.dumps(document.getText().getString()), flush=True)
    document.close(True)
    bureau.terminate()
finally:
    try:
        office.wait(30)
    except subprocess.TimeoutExpired:
        office.kill()
