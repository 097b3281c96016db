<?xml version="1.0" encoding="UTF-8"?>
<!--
  The unknown-word page (type 15): for one word its spelling suggestions and the close words of the
  word lists, each section under an id ("section-orthographe", "section-proches") that the page's
  script (quillane.montreSection) scrolls to; for a text of several words, each word with its link
  when it is known, else its suggestions ("section-mots"). The page's links ("quildico:mm-…") close
  it: adding to a personal dictionary, more close words, the other language.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="RechercheAvancee.css"/>
        <script type="text/javascript" src="RechercheAvancee.js"></script>
      </head>
      <body class="page mot-inconnu type-{/ouvrage/@type}">
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="/ouvrage/titre"/>
        <xsl:apply-templates select="/ouvrage/motinconnu"/>
        <xsl:call-template name="bouton-menu-selection"/>
        <xsl:apply-templates select="/ouvrage/script"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="motinconnu">
    <div class="motinconnu" data-nombre="{@nombre}">
      <xsl:apply-templates select="orthographe|proches"/>
      <xsl:if test="mot">
        <div id="section-mots" class="section">
          <h2>Les mots du texte</h2>
          <ul class="mots-texte"><xsl:apply-templates select="mot"/></ul>
        </div>
      </xsl:if>
      <div class="liens"><xsl:apply-templates select="lien"/></div>
    </div>
  </xsl:template>

  <xsl:template match="orthographe">
    <div id="section-orthographe" class="section">
      <h2>Suggestions orthographiques</h2>
      <xsl:call-template name="suggestions"/>
      <xsl:if test="@coupee = 'oui'">
        <p class="coupee">D’autres suggestions n’ont pas pu être calculées à temps.</p>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="proches">
    <div id="section-proches" class="section">
      <h2>Mots proches</h2>
      <xsl:call-template name="suggestions"/>
    </div>
  </xsl:template>

  <xsl:template name="suggestions">
    <xsl:choose>
      <xsl:when test="suggestion">
        <ul class="suggestions"><xsl:apply-templates select="suggestion"/></ul>
      </xsl:when>
      <xsl:otherwise><p class="aucune">Aucune.</p></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="suggestion">
    <li>
      <xsl:choose>
        <xsl:when test="@lien"><a class="suggestion" href="{@lien}" draggable="false"><xsl:value-of select="."/></a></xsl:when>
        <xsl:otherwise><span class="suggestion"><xsl:value-of select="."/></span></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="@categorie"><span class="categorie"><xsl:value-of select="@categorie"/></span></xsl:if>
    </li>
  </xsl:template>

  <xsl:template match="mot">
    <li class="mot-texte">
      <xsl:attribute name="class">mot-texte <xsl:choose><xsl:when test="@connu = 'oui'">connu</xsl:when><xsl:otherwise>inconnu</xsl:otherwise></xsl:choose></xsl:attribute>
      <xsl:choose>
        <xsl:when test="@lien"><a class="mot" href="{@lien}" draggable="false"><xsl:value-of select="texte"/></a></xsl:when>
        <xsl:otherwise><span class="mot"><xsl:value-of select="texte"/></span></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="@synonymes"><xsl:text> </xsl:text><a class="lien synonymes" href="{@synonymes}" draggable="false">synonymes</a></xsl:if>
      <xsl:if test="@ajout"><xsl:text> </xsl:text><a class="lien ajout" href="{@ajout}" draggable="false">ajouter</a></xsl:if>
      <xsl:if test="suggestion"><ul class="suggestions"><xsl:apply-templates select="suggestion"/></ul></xsl:if>
    </li>
  </xsl:template>
</xsl:stylesheet>
