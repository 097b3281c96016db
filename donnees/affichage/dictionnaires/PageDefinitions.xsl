<?xml version="1.0" encoding="UTF-8"?>
<!--
  What the pages of the definitions' page view share (definitions and phrases, quotations, history,
  details panel): the base, the pages' own style and script (Definitions.css, Definitions.js), the
  sections with a disclosure arrow, the highlights and the quotations. A page sheet imports it and calls
  "page-definitions" with its content and the class of its body.
  Sections: <div class="section"> holding <div class="entete-section"> (the arrow and the heading) and
  <div class="contenu-section">; the class "fermee" closes one. The page's script reads and sets the
  arrows in document order (donne_positions_fleches, mets_positions_fleches).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template name="page-definitions">
    <xsl:param name="contenu"/>
    <xsl:param name="classe"/>
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="Definitions.css"/>
        <script type="text/javascript" src="Definitions.js"></script>
      </head>
      <body class="page {$classe}">
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:copy-of select="$contenu"/>
        <xsl:call-template name="bouton-menu-selection"/>
        <xsl:apply-templates select="/ouvrage/script"/>
      </body>
    </html>
  </xsl:template>

  <!-- A section with its arrow; `entete` is its heading, `contenu` what the arrow hides. -->
  <xsl:template name="section">
    <xsl:param name="entete"/>
    <xsl:param name="contenu"/>
    <xsl:param name="classe"/>
    <div class="section {$classe}">
      <div class="entete-section"><span class="fleche"></span><xsl:copy-of select="$entete"/></div>
      <div class="contenu-section"><xsl:copy-of select="$contenu"/></div>
    </div>
  </xsl:template>

  <xsl:template match="surligne">
    <span class="surligne"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="citation">
    <div class="citation">
      <span class="texte-citation"><xsl:apply-templates/></span>
      <xsl:if test="@auteur or @oeuvre or @lieu">
        <span class="reference">
          <xsl:value-of select="@auteur"/>
          <xsl:if test="@auteur and (@oeuvre or @lieu)">, </xsl:if>
          <xsl:if test="@oeuvre"><span class="oeuvre"><xsl:value-of select="@oeuvre"/></span></xsl:if>
          <xsl:if test="@oeuvre and @lieu">, </xsl:if>
          <xsl:value-of select="@lieu"/>
        </span>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="source">
    <span class="source"><xsl:value-of select="."/></span>
  </xsl:template>

  <xsl:template match="avis">
    <p class="avis"><xsl:value-of select="."/></p>
  </xsl:template>

  <xsl:template match="texte-brut">
    <div class="texte-brut"><xsl:value-of select="."/></div>
  </xsl:template>

  <!-- Shown by the window's own bar. -->
  <xsl:template match="homographes|homographe"/>
</xsl:stylesheet>
