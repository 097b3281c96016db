<?xml version="1.0" encoding="UTF-8"?>
<!--
  The contents of a definition popover (<phylactere genre="…">: a phrase, a definition, the
  precisions, the pronunciation, notes, the sources, the category, a word's origin). The popover
  measures the document this gives: the body has no margin, so the document is as high as its text.
  Text of the XML is output as text, never as markup.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <!-- Standards mode: the document element is as high as its content, not the view. -->
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <style type="text/css">
          html, body { background: transparent; }
          body.phylactere { margin: 0; padding: 6px 8px; font-size: 90%; line-height: 1.35; }
          .phylactere div { margin: 0.15em 0; }
          .phylactere .source, .phylactere .categorie { color: #666; font-style: italic; }
          .phylactere .prononciation { font-family: serif; }
          .phylactere .origine .naissance { font-weight: bold; }
        </style>
      </head>
      <body>
        <xsl:attribute name="class">
          <xsl:text>phylactere genre-</xsl:text><xsl:value-of select="/phylactere/@genre"/>
        </xsl:attribute>
        <xsl:apply-templates select="/phylactere/*"/>
        <xsl:call-template name="bouton-menu-selection"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="origine">
    <div class="origine">
      <span class="langues"><xsl:value-of select="@langues"/></span>
      <xsl:if test="@naissance != ''">
        <xsl:text> </xsl:text><span class="naissance"><xsl:value-of select="@naissance"/></span>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="lien">
    <a class="lien" href="{@href}" draggable="false"><xsl:apply-templates/></a>
  </xsl:template>

  <!-- Every other element: a block of its name, its text and children in order. -->
  <xsl:template match="*">
    <div class="{local-name()}"><xsl:apply-templates/></div>
  </xsl:template>
</xsl:stylesheet>
