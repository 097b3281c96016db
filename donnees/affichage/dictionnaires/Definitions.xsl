<?xml version="1.0" encoding="UTF-8"?>
<!--
  The definitions and phrases page (root type 17): the title, each work's senses as a section under its
  source line, then each work's phrases as a section. The anchor of the first highlight sits where the
  generator put it (an <ancre> in the first highlighted sense or before the first highlighted word).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="PageDefinitions.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:call-template name="page-definitions">
      <xsl:with-param name="classe">definitions-locutions type-<xsl:value-of select="/ouvrage/@type"/></xsl:with-param>
      <xsl:with-param name="contenu">
        <xsl:apply-templates select="/ouvrage/titre"/>
        <xsl:apply-templates select="/ouvrage/lien|/ouvrage/ancre"/>
        <xsl:apply-templates select="/ouvrage/definitions|/ouvrage/locutions"/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="definitions">
    <div class="definitions">
      <xsl:apply-templates select="lien"/>
      <xsl:for-each select="source">
        <xsl:call-template name="section">
          <xsl:with-param name="classe">sens</xsl:with-param>
          <xsl:with-param name="entete"><xsl:apply-templates select="."/></xsl:with-param>
          <xsl:with-param name="contenu">
            <xsl:apply-templates select="following-sibling::entree[generate-id(preceding-sibling::source[1]) = generate-id(current())]"/>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:for-each>
      <!-- Further fragments of a bubble have no source line. -->
      <xsl:apply-templates select="entree[not(preceding-sibling::source)]"/>
      <xsl:apply-templates select="avis"/>
    </div>
  </xsl:template>

  <xsl:template match="entree">
    <div class="entree">
      <div class="tete-entree">
        <span class="vedette"><xsl:value-of select="@vedette"/></span>
        <xsl:if test="@prononciation"><span class="prononciation"><xsl:value-of select="@prononciation"/></span></xsl:if>
        <xsl:if test="@categorie"><span class="categorie"><xsl:value-of select="@categorie"/></span></xsl:if>
      </div>
      <xsl:apply-templates select="groupe|definition"/>
    </div>
  </xsl:template>

  <xsl:template match="groupe">
    <div class="groupe">
      <div class="nature"><xsl:value-of select="@nature"/></div>
      <xsl:apply-templates select="definition"/>
    </div>
  </xsl:template>

  <xsl:template match="definition">
    <div class="definition">
      <xsl:if test="@surligne = 'oui'"><xsl:attribute name="class">definition surlignee</xsl:attribute></xsl:if>
      <xsl:apply-templates select="ancre"/>
      <xsl:if test="@numero"><span class="numero"><xsl:value-of select="@numero"/></span></xsl:if>
      <span class="texte"><xsl:apply-templates select="texte/node()"/></span>
      <xsl:apply-templates select="citation"/>
    </div>
  </xsl:template>

  <xsl:template match="locutions">
    <div class="locutions">
      <xsl:if test="@masquedefs = 'oui'"><xsl:attribute name="class">locutions sans-definitions</xsl:attribute></xsl:if>
      <div class="options-locutions"><xsl:apply-templates select="lien"/></div>
      <xsl:for-each select="source">
        <xsl:call-template name="section">
          <xsl:with-param name="classe">phrases</xsl:with-param>
          <xsl:with-param name="entete"><xsl:apply-templates select="."/></xsl:with-param>
          <xsl:with-param name="contenu">
            <xsl:apply-templates select="following-sibling::locution[generate-id(preceding-sibling::source[1]) = generate-id(current())]"/>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:for-each>
    </div>
  </xsl:template>

  <xsl:template match="locution">
    <div class="locution">
      <xsl:attribute name="class">locution<xsl:if test="@proverbe = 'oui'"> proverbe</xsl:if><xsl:if test="@selection = 'oui'"> choisie</xsl:if></xsl:attribute>
      <span class="texte-locution"><xsl:apply-templates select="texte/node()"/></span>
      <xsl:if test="definition">
        <span class="definition-locution"><xsl:apply-templates select="definition/node()"/></span>
      </xsl:if>
      <xsl:apply-templates select="citation"/>
    </div>
  </xsl:template>
</xsl:stylesheet>
