<?xml version="1.0" encoding="UTF-8"?>
<!--
  The details panel of the definitions page: for each work its source line, then the headword with
  its pronunciation and category, the principal parts, the etymology, the synonymy and the notes.
  Elements of other precisions (the unknown-word page's) show as blocks of their name.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="PageDefinitions.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:call-template name="page-definitions">
      <xsl:with-param name="classe">precisions</xsl:with-param>
      <xsl:with-param name="contenu">
        <div class="precisions">
          <xsl:apply-templates select="*/node()"/>
          <xsl:apply-templates select="/precisions[@texte]" mode="mot-inconnu"/>
        </div>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="source">
    <div class="source"><xsl:value-of select="."/></div>
  </xsl:template>

  <xsl:template match="entree">
    <div class="entree">
      <div class="tete-entree">
        <span class="vedette"><xsl:value-of select="@vedette"/></span>
        <xsl:if test="@prononciation"><span class="prononciation"><xsl:value-of select="@prononciation"/></span></xsl:if>
        <xsl:if test="@categorie"><span class="categorie"><xsl:value-of select="@categorie"/></span></xsl:if>
      </div>
      <xsl:apply-templates select="*"/>
    </div>
  </xsl:template>

  <xsl:template match="forme">
    <div class="forme"><span class="nom-forme"><xsl:value-of select="@nom"/></span><xsl:value-of select="."/></div>
  </xsl:template>

  <xsl:template match="etymologie|synonymie|note">
    <p class="{local-name()}"><xsl:value-of select="."/></p>
  </xsl:template>

  <!-- The unknown-word page's precisions: what was searched, where, and how far. -->
  <xsl:template match="precisions" mode="mot-inconnu">
    <div class="entree">
      <div class="tete-entree"><span class="vedette">« <xsl:value-of select="@texte"/> »</span></div>
      <p class="recherche">
        <xsl:choose>
          <xsl:when test="@langue = '2'">Cherché en anglais</xsl:when>
          <xsl:otherwise>Cherché en français</xsl:otherwise>
        </xsl:choose>
        <xsl:text> : </xsl:text>
        <xsl:choose>
          <xsl:when test="@mode = 'orthographe'">suggestions orthographiques seules</xsl:when>
          <xsl:when test="@mode = 'proches'">mots proches seuls (<xsl:value-of select="@proches"/> au plus)</xsl:when>
          <xsl:otherwise>suggestions orthographiques et mots proches (<xsl:value-of select="@proches"/> au plus)</xsl:otherwise>
        </xsl:choose>
      </p>
      <xsl:if test="@coupee = 'oui'">
        <p class="note">Les suggestions ont été limitées à <xsl:value-of select="@delai"/> ms.</p>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="*">
    <div class="element {local-name()}"><xsl:apply-templates select="node()"/></div>
  </xsl:template>
</xsl:stylesheet>
