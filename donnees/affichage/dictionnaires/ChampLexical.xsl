<?xml version="1.0" encoding="UTF-8"?>
<!--
  The word cloud of the lexical-field page (type 14). The nuage element gives the box of the cloud
  (largeur, hauteur: the web view's size), the text multiplier, the maximised flag, the senses (one
  link each; shown when there are two or more) and one mot per word with its relative strength
  (force, 0 to 1) and its value bits. ChampLexical.js lays the words out in #nuage: the strongest
  largest and nearest the middle, none overlapping another nor crossing the edges; the whole cloud
  shrinks until every word fits.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="ChampLexical.css"/>
        <script type="text/javascript" src="ChampLexical.js"></script>
      </head>
      <body>
        <xsl:attribute name="class">
          <xsl:text>page champlexical</xsl:text>
          <xsl:if test="/ouvrage/nuage/@maximise = 'oui'"> maximise</xsl:if>
        </xsl:attribute>
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="/ouvrage/nuage"/>
        <xsl:apply-templates select="/ouvrage/script"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="nuage">
    <div id="cadre" data-largeur="{@largeur}" data-hauteur="{@hauteur}" data-multiplicateur="{@multiplicateur}">
      <xsl:if test="count(sens) &gt; 1">
        <div id="sens">
          <xsl:for-each select="sens">
            <a class="sens" href="{@href}" draggable="false">
              <xsl:if test="@choisi = 'oui'"><xsl:attribute name="class">sens choisi</xsl:attribute></xsl:if>
              <xsl:value-of select="."/>
            </a>
          </xsl:for-each>
        </div>
      </xsl:if>
      <div id="nuage">
        <xsl:for-each select="mot">
          <xsl:choose>
            <xsl:when test="@href">
              <a class="mot valeur-{@valeur}" href="{@href}" data-force="{@force}" draggable="false" title="{@categorie}">
                <xsl:value-of select="."/>
              </a>
            </xsl:when>
            <xsl:otherwise>
              <span class="mot valeur-{@valeur}" data-force="{@force}" title="{@categorie}"><xsl:value-of select="."/></span>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </div>
      <a id="maximise" href="{@lien-maximise}" draggable="false">
        <xsl:choose>
          <xsl:when test="@maximise = 'oui'">&#x2199;</xsl:when>
          <xsl:otherwise>&#x2197;</xsl:otherwise>
        </xsl:choose>
      </a>
    </div>
    <script type="text/javascript">quillaneNuage.dispose();</script>
  </xsl:template>
</xsl:stylesheet>
