// The word cloud of the lexical-field page. The words of #nuage are placed, strongest first, on a
// spiral from the middle of the box: each at the first point where it overlaps no word placed before
// and stays inside the box. When a word finds no such point, the whole cloud starts again smaller;
// at the smallest size a word that still finds none is left out rather than laid over another.
// #nuage gets data-dispose="oui" once the words are placed.

var quillaneNuage = (function () {
    var kTailleMin = 10, kTailleMax = 46, kEssais = 14, kReduction = 0.86, kMarge = 2;

    function recouvre(a, b) {
        return a.x < b.x + b.l + kMarge && b.x < a.x + a.l + kMarge && a.y < b.y + b.h + kMarge && b.y < a.y + a.h + kMarge;
    }

    // The first free place of a word of that size on the spiral; null when none is inside the box.
    function cherchePlace(l, h, L, H, places) {
        var cx = L / 2, cy = H / 2, rapport = L / Math.max(H, 1);
        var sx = Math.max(rapport, 1), sy = Math.max(1 / rapport, 1);
        var pas = Math.max(2, Math.min(L, H) / 60), tours = Math.max(L, H) / pas;
        for (var t = 0; t < tours * 6.3; t += 0.35) {
            var r = pas * t / 6.3;
            var r0 = { x: cx + r * Math.cos(t) * sx - l / 2, y: cy + r * Math.sin(t) * sy - h / 2, l: l, h: h };
            if (r0.x < 0 || r0.y < 0 || r0.x + l > L || r0.y + h > H) {
                if (r > Math.max(L, H)) break;
                continue;
            }
            var libre = true;
            for (var i = 0; i < places.length && libre; i++) libre = !recouvre(r0, places[i]);
            if (libre) return r0;
        }
        return null;
    }

    function essaie(mots, L, H, echelle, dernier) {
        var places = [];
        for (var i = 0; i < mots.length; i++) {
            var m = mots[i];
            m.style.fontSize = ((kTailleMin + (kTailleMax - kTailleMin) * m.force) * echelle).toFixed(2) + 'px';
            m.classList.remove('place');
            m.style.display = '';
            var l = m.offsetWidth, h = m.offsetHeight;
            var p = cherchePlace(l, h, L, H, places);
            if (!p) {
                if (!dernier) return false;
                m.style.display = 'none';
                continue;
            }
            m.style.left = p.x.toFixed(1) + 'px';
            m.style.top = p.y.toFixed(1) + 'px';
            places.push(p);
        }
        return true;
    }

    function dispose() {
        var zone = document.getElementById('nuage');
        if (!zone) return;
        var cadre = document.getElementById('cadre');
        var multiplicateur = parseFloat(cadre && cadre.getAttribute('data-multiplicateur')) || 1;
        // The box the program gave (the web view's size: the view may still be hidden, with no
        // layout size of its own), less the senses' line.
        var sens = document.getElementById('sens');
        var L = parseFloat(cadre && cadre.getAttribute('data-largeur')) || zone.clientWidth;
        var H = (parseFloat(cadre && cadre.getAttribute('data-hauteur')) || document.documentElement.clientHeight) -
            (sens ? sens.offsetHeight : 0);
        L = Math.max(L, 0); H = Math.max(H, 0);
        zone.style.width = L + 'px';
        zone.style.height = H + 'px';
        var mots = Array.prototype.slice.call(zone.querySelectorAll('.mot'));
        mots.forEach(function (m, i) {
            m.force = Math.max(0, Math.min(1, parseFloat(m.getAttribute('data-force')) || 0));
            m.rang = i;
        });
        mots.sort(function (a, b) { return b.force - a.force || a.rang - b.rang; });
        var echelle = multiplicateur * Math.min(1, Math.max(0.35, Math.sqrt(L * H) / 420));
        for (var e = 0; e < kEssais; e++, echelle *= kReduction)
            if (essaie(mots, L, H, echelle, e === kEssais - 1)) break;
        mots.forEach(function (m) { if (m.style.display !== 'none') m.classList.add('place'); });
        zone.setAttribute('data-dispose', 'oui');
    }

    // The rectangles of the placed words in the cloud's box, and the box (for the tests).
    function rectangles() {
        var zone = document.getElementById('nuage');
        var boite = zone.getBoundingClientRect();
        var r = [];
        zone.querySelectorAll('.mot.place').forEach(function (m) {
            var b = m.getBoundingClientRect();
            r.push({ mot: m.textContent, x: b.left - boite.left, y: b.top - boite.top, l: b.width, h: b.height });
        });
        return { largeur: boite.width, hauteur: boite.height, mots: r, caches: zone.querySelectorAll('.mot:not(.place)').length };
    }

    return { dispose: dispose, rectangles: rectangles };
})();
