<?xml version="1.0" encoding="UTF-8"?>
<!--
  The sheet of any page XML whose own sheet is missing (no xml-stylesheet instruction, or one that
  names no sheet of this folder): the title, then every element as a block of its name, its text as
  text, its links and anchors as the base makes them.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:call-template name="page">
      <xsl:with-param name="contenu">
        <div class="generique">
          <xsl:apply-templates select="*"/>
        </div>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="*">
    <div class="element {local-name()}">
      <xsl:apply-templates select="node()"/>
    </div>
  </xsl:template>

  <xsl:template match="/ouvrage/script"/>
  <xsl:template match="homographes|homographe"/>
</xsl:stylesheet>
