<?xml version="1.0" encoding="UTF-8"?>
<!--
  The history of words page (root type 9): the origin, the etymology, the attestations century by
  century (a section each), the undated etymologies, the family's links and the link to the word's
  definitions. In the slideshow variant each <diapositive> is a section of its title.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="PageDefinitions.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:call-template name="page-definitions">
      <xsl:with-param name="classe">historique type-<xsl:value-of select="/ouvrage/@type"/></xsl:with-param>
      <xsl:with-param name="contenu">
        <xsl:apply-templates select="/ouvrage/titre"/>
        <xsl:apply-templates select="/ouvrage/lien|/ouvrage/historique"/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="historique">
    <div class="historique">
      <xsl:apply-templates select="origine|etymologie|sansdates|texte-brut"/>
      <xsl:apply-templates select="siecle|diapositive"/>
      <xsl:apply-templates select="famille|lien"/>
    </div>
  </xsl:template>

  <xsl:template match="origine">
    <p class="origine">
      <span class="langues"><xsl:value-of select="@langues"/></span>
      <xsl:if test="@langues and @naissance"> · </xsl:if>
      <span class="naissance"><xsl:value-of select="@naissance"/></span>
    </p>
  </xsl:template>

  <xsl:template match="etymologie|sansdates">
    <p class="{local-name()}">
      <xsl:if test="@source"><span class="source"><xsl:value-of select="@source"/></span> </xsl:if>
      <xsl:apply-templates/>
    </p>
  </xsl:template>

  <xsl:template match="siecle|diapositive">
    <xsl:call-template name="section">
      <xsl:with-param name="classe">siecle</xsl:with-param>
      <xsl:with-param name="entete"><span class="nom-siecle"><xsl:value-of select="@nom|@titre"/></span></xsl:with-param>
      <xsl:with-param name="contenu"><xsl:apply-templates/></xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="famille">
    <div class="famille"><xsl:apply-templates select="lien"/></div>
  </xsl:template>
</xsl:stylesheet>
