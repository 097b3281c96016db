<?xml version="1.0" encoding="UTF-8"?>
<!--
  The examples of a co-occurrence (the right panel of the co-occurrences page): each sentence of the
  source that holds the word and its companion is one paragraph of <exemples>, in the source's order.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <html>
      <head>
        <xsl:call-template name="entete"/>
        <link rel="stylesheet" type="text/css" href="Exemples.css"/>
        <script type="text/javascript" src="ContexteSelection.js"></script>
      </head>
      <body class="page exemples type-{/ouvrage/@type}">
        <xsl:if test="/ouvrage/@taille">
          <xsl:attribute name="style">font-size: <xsl:value-of select="number(/ouvrage/@taille)"/>%</xsl:attribute>
        </xsl:if>
        <div id="contenu_exemples">
          <xsl:apply-templates select="/ouvrage/exemples/p"/>
        </div>
        <xsl:call-template name="bouton-menu-selection"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="exemples/p">
    <p class="exemple"><xsl:apply-templates select="node()"/></p>
  </xsl:template>
</xsl:stylesheet>
