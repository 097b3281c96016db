<?xml version="1.0" encoding="UTF-8"?>
<!--
  The base every page sheet of the dictionaries imports (<xsl:import href="Base.xsl"/>): the head of a
  page (the shared style and script of the display folder), the selection-menu button, and the
  elements every page XML may hold (titre, lien, ancre, script). Text of the XML is output as text
  (value-of, never disable-output-escaping): it can never become markup. A page sheet writes its
  content in its own templates and calls "page" with it, or matches "/" itself and calls "entete" and
  "bouton-menu-selection".
  Link conventions: internal links are "quildico:" addresses (the program routes them); an anchor
  whose name begins with "_" is followed inside the page; a popover link carries the class
  "bouton-i" and the id "bouton_i_" followed by its identifier, and gets the class "ouvert" while its
  popover shows (cache_bouton_i takes it away).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <!-- The shared head: style and script of the display folder (the page's base), then the page's own. -->
  <xsl:template name="entete">
    <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
    <link rel="stylesheet" type="text/css" href="Base.css"/>
    <script type="text/javascript" src="Base.js"></script>
    <xsl:if test="/ouvrage/titre">
      <title><xsl:value-of select="/ouvrage/titre"/></title>
    </xsl:if>
  </xsl:template>

  <!-- Hidden until afficherMenuSelection() places it beside the selection. -->
  <xsl:template name="bouton-menu-selection">
    <a id="boutonMenuSelection" class="bouton-menu-selection" href="quildico:menuselection" draggable="false">&#x25BE;</a>
  </xsl:template>

  <!-- A whole page around the content the calling sheet gives. -->
  <xsl:template name="page">
    <xsl:param name="contenu"/>
    <html>
      <head><xsl:call-template name="entete"/></head>
      <body>
        <xsl:attribute name="class">
          <xsl:text>page type-</xsl:text><xsl:value-of select="/ouvrage/@type"/>
        </xsl:attribute>
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:copy-of select="$contenu"/>
        <xsl:call-template name="bouton-menu-selection"/>
        <xsl:apply-templates select="/ouvrage/script"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="titre">
    <h1 class="titre"><xsl:value-of select="."/></h1>
  </xsl:template>

  <xsl:template match="lien">
    <a class="lien" href="{@href}" draggable="false"><xsl:apply-templates/></a>
  </xsl:template>

  <xsl:template match="ancre">
    <a class="ancre" id="{@nom}" name="{@nom}"></a>
  </xsl:template>

  <xsl:template match="script">
    <script type="text/javascript"><xsl:value-of select="."/></script>
  </xsl:template>
</xsl:stylesheet>
