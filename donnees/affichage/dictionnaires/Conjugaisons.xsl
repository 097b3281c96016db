<?xml version="1.0" encoding="UTF-8"?>
<!--
  The conjugation page (type 13): the options as links, then one block per mood holding one table per
  tense (pronoun, form, transcription). Conjugaisons.js defines dispatch_zoom(f), which the program
  calls when the text zoom changes, and the script the phonetics link sends.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:variable name="apostrophe">'</xsl:variable>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="Conjugaisons.css"/>
        <script type="text/javascript" src="ContexteSelection.js"></script>
        <script type="text/javascript" src="Conjugaisons.js"></script>
      </head>
      <body class="page type-13">
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="/ouvrage/titre"/>
        <xsl:apply-templates select="//conjugaisons"/>
        <xsl:call-template name="bouton-menu-selection"/>
        <xsl:apply-templates select="/ouvrage/script"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="conjugaisons">
    <div id="conjugaisons">
      <xsl:attribute name="class">
        <xsl:text>conjugaisons</xsl:text>
        <xsl:if test="@phonetique = 'oui'"> avec-phonetique</xsl:if>
      </xsl:attribute>
      <xsl:if test="@modele != ''">
        <p class="infos"><xsl:value-of select="@verbe"/> : <xsl:value-of select="@modele"/></p>
      </xsl:if>
      <div class="options"><xsl:apply-templates select="options/lien"/></div>
      <p class="avis"><xsl:value-of select="avis"/></p>
      <xsl:apply-templates select="mode"/>
    </div>
  </xsl:template>

  <xsl:template match="mode">
    <div class="mode">
      <h2><xsl:value-of select="@nom"/></h2>
      <div class="liste-temps"><xsl:apply-templates select="temps"/></div>
    </div>
  </xsl:template>

  <xsl:template match="temps">
    <div class="temps">
      <h3><xsl:value-of select="@nom"/></h3>
      <table>
        <xsl:for-each select="forme">
          <tr>
            <td class="forme">
              <xsl:if test="@pronom">
                <span class="pronom"><xsl:value-of select="@pronom"/></span>
                <!-- "j'" joins its form; any other pronoun is followed by a space, so that a selection
                     reads "ns aimons". -->
                <xsl:if test="substring(@pronom, string-length(@pronom)) != $apostrophe">
                  <xsl:text> </xsl:text>
                </xsl:if>
              </xsl:if>
              <xsl:value-of select="."/>
            </td>
            <td class="phonetique"><xsl:value-of select="@phonetique"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </div>
  </xsl:template>
</xsl:stylesheet>
