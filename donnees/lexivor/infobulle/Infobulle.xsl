<?xml version="1.0" encoding="UTF-8"?>
<!--
  The page of the correction bubble: the explanation of detections (<bulle>) or the nature and
  function of a word (<analyse>), as the engine writes them. Every text of the engine and of the
  user's document is output as text (value-of, never disable-output-escaping): it can never become
  markup. Words that lead to the dictionaries are links "quilinfobulle:lien_mot_" + the word.
  The labels come as parameters, already translated by the program.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:param name="titreCorrections" select="'Corrections proposées :'"/>
  <xsl:param name="titreLemme" select="'Forme de base :'"/>
  <xsl:param name="titreNature" select="'Nature :'"/>
  <xsl:param name="titreSigne" select="'Signe de ponctuation'"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <link rel="stylesheet" type="text/css" href="Infobulle.css"/>
      </head>
      <body>
        <xsl:apply-templates select="bulle|analyse"/>
      </body>
    </html>
  </xsl:template>

  <!-- The explanation of the detections of a token. -->
  <xsl:template match="bulle">
    <xsl:apply-templates select="detection"/>
    <xsl:apply-templates select="ajoutDicoPerso"/>
  </xsl:template>

  <!-- An unknown word: the offer to add it to a personal dictionary. -->
  <xsl:template match="ajoutDicoPerso">
    <p class="ajout-dico-perso"><a href="quilinfobulle:lien_ajout_dicoperso"><xsl:value-of select="."/></a></p>
  </xsl:template>

  <xsl:template match="detection">
    <div class="detection">
      <xsl:if test="normalize-space(titre)">
        <p class="titre"><xsl:value-of select="titre"/></p>
      </xsl:if>
      <xsl:if test="normalize-space(description)">
        <p class="description"><xsl:value-of select="description"/></p>
      </xsl:if>
      <xsl:if test="correction[normalize-space(.)]">
        <p class="corrections">
          <span class="etiquette"><xsl:value-of select="$titreCorrections"/></span>
          <xsl:text> </xsl:text>
          <xsl:for-each select="correction[normalize-space(.)]">
            <xsl:if test="position() &gt; 1">, </xsl:if>
            <xsl:call-template name="lien-mot">
              <xsl:with-param name="mot" select="."/>
            </xsl:call-template>
          </xsl:for-each>
        </p>
      </xsl:if>
    </div>
  </xsl:template>

  <!-- The nature and function of a word, then what the rules found on it. -->
  <xsl:template match="analyse">
    <xsl:apply-templates select="mot|signe"/>
    <xsl:apply-templates select="detection"/>
  </xsl:template>

  <xsl:template match="mot">
    <div class="mot">
      <p class="forme"><xsl:value-of select="@forme"/></p>
      <xsl:if test="normalize-space(@categorie)">
        <p class="nature">
          <span class="etiquette"><xsl:value-of select="$titreNature"/></span>
          <xsl:text> </xsl:text>
          <xsl:value-of select="@categorie"/>
        </p>
      </xsl:if>
      <xsl:if test="normalize-space(@lemme)">
        <p class="lemme">
          <span class="etiquette"><xsl:value-of select="$titreLemme"/></span>
          <xsl:text> </xsl:text>
          <xsl:call-template name="lien-mot">
            <xsl:with-param name="mot" select="@lemme"/>
          </xsl:call-template>
        </p>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="signe">
    <div class="mot">
      <p class="forme"><xsl:value-of select="@forme"/></p>
      <p class="nature"><xsl:value-of select="$titreSigne"/></p>
    </div>
  </xsl:template>

  <!-- A word that opens the dictionaries. The address is escaped by the HTML output. -->
  <xsl:template name="lien-mot">
    <xsl:param name="mot"/>
    <a class="mot" href="quilinfobulle:lien_mot_{$mot}"><xsl:value-of select="$mot"/></a>
  </xsl:template>
</xsl:stylesheet>
