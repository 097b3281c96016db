<?xml version="1.0" encoding="UTF-8"?>
<!-- The quotations page (root type 8): each work's quotations as a section under its source line. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="PageDefinitions.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:call-template name="page-definitions">
      <xsl:with-param name="classe">citations type-<xsl:value-of select="/ouvrage/@type"/></xsl:with-param>
      <xsl:with-param name="contenu">
        <xsl:apply-templates select="/ouvrage/titre"/>
        <xsl:apply-templates select="/ouvrage/lien|/ouvrage/citations"/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="citations">
    <div class="citations">
      <xsl:for-each select="source">
        <xsl:call-template name="section">
          <xsl:with-param name="entete"><span class="source"><xsl:value-of select="@nom"/></span></xsl:with-param>
          <xsl:with-param name="contenu"><xsl:apply-templates select="citation|texte-brut"/></xsl:with-param>
        </xsl:call-template>
      </xsl:for-each>
    </div>
  </xsl:template>
</xsl:stylesheet>
