<?xml version="1.0" encoding="UTF-8"?>
<!--
  The synonyms and antonyms page (type 2 or 3). The words sit in #contenu_syn (synonyms) or
  #contenu_ant (antonyms); each word is the text of a span.liensyn whose id is the word's link text
  (the page's script sets it from data-lien, the address with its escapes, when the page loads).
  Synonymes.js walks them with the arrow keys and reports the chosen word as a link.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="Synonymes.css"/>
        <script type="text/javascript" src="ContexteSelection.js"></script>
        <script type="text/javascript" src="Synonymes.js"></script>
      </head>
      <body class="page synonymes type-{/ouvrage/@type}">
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="/ouvrage/titre"/>
        <xsl:apply-templates select="//synonymes | //antonymes"/>
        <xsl:if test="not(//synonymes | //antonymes)">
          <div id="contenu_syn"></div>
        </xsl:if>
        <xsl:call-template name="bouton-menu-selection"/>
        <script type="text/javascript">quillaneSynonymes.nommeMots();</script>
        <xsl:apply-templates select="/ouvrage/script"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="synonymes | antonymes">
    <div>
      <xsl:attribute name="id">
        <xsl:choose>
          <xsl:when test="self::antonymes">contenu_ant</xsl:when>
          <xsl:otherwise>contenu_syn</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="@source">
        <p class="source"><xsl:value-of select="@source"/></p>
      </xsl:if>
      <xsl:apply-templates select="sens"/>
      <xsl:apply-templates select="note"/>
    </div>
  </xsl:template>

  <xsl:template match="sens">
    <div class="sens">
      <xsl:if test="@categorie">
        <div class="categorie"><span class="fleche"></span><xsl:value-of select="@categorie"/></div>
      </xsl:if>
      <xsl:if test="not(@categorie)">
        <div class="categorie"><span class="fleche"></span></div>
      </xsl:if>
      <div class="mots">
        <xsl:for-each select="synonyme | antonyme">
          <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
          <span data-lien="{@lien}">
            <xsl:attribute name="class">
              <xsl:text>liensyn</xsl:text>
            </xsl:attribute>
            <xsl:if test="@marque = 'oui' or @wordnet = 'oui' or @derive = 'oui'">
              <xsl:attribute name="data-genre">
                <xsl:if test="@marque = 'oui'">marque </xsl:if>
                <xsl:if test="@wordnet = 'oui'">wordnet </xsl:if>
                <xsl:if test="@derive = 'oui'">derive</xsl:if>
              </xsl:attribute>
            </xsl:if>
            <xsl:value-of select="."/>
          </span>
          <xsl:if test="@relation">
            <xsl:text> </xsl:text><span class="relation">(<xsl:value-of select="@relation"/>)</span>
          </xsl:if>
        </xsl:for-each>
      </div>
    </div>
  </xsl:template>

  <xsl:template match="note">
    <div class="note">
      <xsl:value-of select="."/>
      <xsl:if test="@source"><p class="source"><xsl:value-of select="@source"/></p></xsl:if>
    </div>
  </xsl:template>
</xsl:stylesheet>
