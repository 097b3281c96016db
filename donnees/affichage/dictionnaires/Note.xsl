<?xml version="1.0" encoding="UTF-8"?>
<!--
  The note strip under the dictionaries' pages: the remarks of the language's own work on the
  headword (<zonenote langue="fr" source="…"><p>…</p>…</zonenote>), one paragraph each, then the
  work they come from. Text stays text.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="Note.css"/>
      </head>
      <body class="note">
        <xsl:apply-templates select="zonenote"/>
        <xsl:call-template name="bouton-menu-selection"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="zonenote">
    <div class="zonenote" lang="{@langue}">
      <xsl:for-each select="p">
        <p class="remarque"><xsl:value-of select="."/></p>
      </xsl:for-each>
      <xsl:if test="normalize-space(@source) != ''">
        <div class="source"><xsl:value-of select="@source"/></div>
      </xsl:if>
    </div>
  </xsl:template>
</xsl:stylesheet>
