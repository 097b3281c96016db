<?xml version="1.0" encoding="UTF-8"?>
<!--
  The results page of the advanced search (root <page>, one <resultats>): the state of the search
  (its count, a stop by the user), the bar of its display options (sort and order, words per page,
  the preview), the grid of the words found with its paging, and the preview beside it. Every option
  is a "quildico:ra-…" link that the page controller handles; the further result pages come back
  through afficherPage(grid, total), which RechercheAvancee.js draws the way this sheet draws the
  first one (id="grille"). The loading veil (ajouterOverlay) and mode_recherche() are the script's.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:variable name="r" select="/*/resultats"/>
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <link rel="stylesheet" type="text/css" href="Base.css"/>
        <link rel="stylesheet" type="text/css" href="RechercheAvancee.css"/>
        <script type="text/javascript" src="Base.js"></script>
        <script type="text/javascript" src="RechercheAvancee.js"></script>
      </head>
      <body class="page recherche-avancee type-16">
        <xsl:if test="$r/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number($r/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:if test="$r/@apercu = 'masque'">
          <xsl:attribute name="class">page recherche-avancee type-16 sans-apercu</xsl:attribute>
        </xsl:if>
        <div id="voile" class="voile"><div class="message-voile">Recherche en cours…</div></div>
        <xsl:apply-templates select="$r"/>
        <xsl:call-template name="bouton-menu-selection"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="resultats">
    <div id="etat" class="etat" data-nombre="{@nombre}">
      <xsl:if test="@interrompue = 'vrai'">
        <span class="interrompue">Recherche interrompue : les résultats trouvés jusque-là.</span>
        <xsl:text> </xsl:text>
        <a class="lien" href="quildico:ra-relance" draggable="false">Relancer</a>
      </xsl:if>
    </div>
    <xsl:call-template name="options">
      <xsl:with-param name="grille" select="grille"/>
      <xsl:with-param name="langue" select="@langue"/>
    </xsl:call-template>
    <div id="corps" class="corps">
      <div id="grille-cadre" class="grille-cadre">
        <xsl:apply-templates select="grille"/>
      </div>
      <div id="apercu" class="apercu"><div id="apercu-mot" class="apercu-mot"></div><div id="apercu-details" class="apercu-details"></div></div>
    </div>
  </xsl:template>

  <!-- The options bar: sort, order, words per page, the preview, and the other language. -->
  <xsl:template name="options">
    <xsl:param name="grille"/>
    <xsl:param name="langue"/>
    <div id="options" class="options">
      <span class="groupe-option">Trier :
        <xsl:call-template name="tri"><xsl:with-param name="g" select="$grille"/><xsl:with-param name="tri">alpha</xsl:with-param><xsl:with-param name="texte">alphabétique</xsl:with-param></xsl:call-template>
        <xsl:call-template name="tri"><xsl:with-param name="g" select="$grille"/><xsl:with-param name="tri">longueur</xsl:with-param><xsl:with-param name="texte">longueur</xsl:with-param></xsl:call-template>
        <xsl:call-template name="tri"><xsl:with-param name="g" select="$grille"/><xsl:with-param name="tri">fin</xsl:with-param><xsl:with-param name="texte">fin du mot</xsl:with-param></xsl:call-template>
      </span>
      <span class="groupe-option">Par page :
        <a class="lien option" href="quildico:ra-affichage%3FParPage%3D50" draggable="false">50</a>
        <a class="lien option" href="quildico:ra-affichage%3FParPage%3D100" draggable="false">100</a>
        <a class="lien option" href="quildico:ra-affichage%3FParPage%3D500" draggable="false">500</a>
      </span>
      <span class="groupe-option">
        <a id="lien-apercu" class="lien option" draggable="false">
          <xsl:attribute name="href">quildico:ra-apercu%3Fmasquer%3D<xsl:choose><xsl:when test="/*/resultats/@apercu = 'masque'">false</xsl:when><xsl:otherwise>true</xsl:otherwise></xsl:choose></xsl:attribute>
          <xsl:choose><xsl:when test="/*/resultats/@apercu = 'masque'">Afficher l’aperçu</xsl:when><xsl:otherwise>Masquer l’aperçu</xsl:otherwise></xsl:choose>
        </a>
      </span>
      <span class="groupe-option">
        <xsl:choose>
          <xsl:when test="$langue = '2'"><a class="lien option" href="quildico:ra-langue%3Flangue%3D1" draggable="false">Chercher en français</a></xsl:when>
          <xsl:otherwise><a class="lien option" href="quildico:ra-langue%3Flangue%3D2" draggable="false">Chercher en anglais</a></xsl:otherwise>
        </xsl:choose>
      </span>
    </div>
  </xsl:template>

  <!-- A sort: chosen again, its order turns. -->
  <xsl:template name="tri">
    <xsl:param name="g"/>
    <xsl:param name="tri"/>
    <xsl:param name="texte"/>
    <xsl:variable name="choisi" select="$g/@tri = $tri"/>
    <xsl:variable name="ordre">
      <xsl:choose><xsl:when test="$choisi and $g/@ordre = 'asc'">desc</xsl:when><xsl:otherwise>asc</xsl:otherwise></xsl:choose>
    </xsl:variable>
    <a draggable="false" data-tri="{$tri}" href="quildico:ra-tri%3Ftri%3D{$tri}%26ordre%3D{$ordre}">
      <xsl:attribute name="class">lien option tri<xsl:if test="$choisi"> choisi <xsl:value-of select="$g/@ordre"/></xsl:if></xsl:attribute>
      <xsl:value-of select="$texte"/>
    </a>
  </xsl:template>

  <xsl:template match="grille">
    <div id="grille" class="grille" data-page="{@page}" data-pages="{@pages}" data-tri="{@tri}" data-ordre="{@ordre}">
      <xsl:call-template name="pagination"/>
      <ul class="mots">
        <xsl:for-each select="mot">
          <li><a class="mot" href="{@lien}" draggable="false"><xsl:value-of select="."/></a></li>
        </xsl:for-each>
      </ul>
      <xsl:if test="not(mot)">
        <p class="aucun">Aucun mot ne répond aux critères.</p>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template name="pagination">
    <xsl:if test="number(@pages) &gt; 1">
      <div class="pagination">
        <xsl:if test="number(@page) &gt; 1">
          <a class="lien page" draggable="false" href="quildico:ra-page%3Fpage%3D{number(@page) - 1}">‹ Précédente</a>
        </xsl:if>
        <span class="numero-page">Page <xsl:value-of select="@page"/> sur <xsl:value-of select="@pages"/></span>
        <xsl:if test="number(@page) &lt; number(@pages)">
          <a class="lien page" draggable="false" href="quildico:ra-page%3Fpage%3D{number(@page) + 1}">Suivante ›</a>
        </xsl:if>
      </div>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
