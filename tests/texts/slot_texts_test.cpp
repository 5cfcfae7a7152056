// What the six other language slots must hold: which texts they leave to the
// fallback, how many they have, the texts that are prescribed word for word, and
// the blanks, line breaks and file patterns their translations must keep.
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "stock/textids.h"
#include "texts/texttable.h"
#include "tests/texts/catalogue_numbers.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cstring>
#include <vector>

using namespace vls;

namespace {

// The table is filled on the first call and shared by the tests that ask for it, since the lambda
// initialises a function-local static exactly once. It comes back as a const reference, so readers
// name the slot in each textIn call instead of switching a current slot that other tests would
// then see.
const TextTable& Filled() {
  static const TextTable table = [] {
    TextTable t;
    FillLanguageTable(t, BuiltInTexts::Embedded(), {});
    return t;
  }();
  return table;
}

// A list is a string of slot digits, so "234567" means slots 2 to 7 and an empty string means no
// slot at all. InSlots("34", 7) looks for '7', finds nothing and yields false. The digit
// arithmetic holds only while slot numbers have one digit.
bool InSlots(const char* list, int slot) { return std::strchr(list, '0' + slot) != nullptr; }

}  // namespace

// Every slot carries its own text for every number of the catalogue but 50,
// so the fallback never has to lend one the English text.
TEST(SlotTexts, EachSlotLeavesOnlyTextFiftyToTheFallback) {
  // The catalogue is the set of listed numbers. Walking it, and not the keys of a slot, is what
  // brings a missing entry to light: value() gives an empty string for an absent key, so absent
  // and blank texts count alike.
  const QSet<int> catalogue = Catalogue();
  // Slots 0 and 1 are the Russian and the English; the translations begin at 2.
  for (int slot = 2; slot < LanguageSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    QSet<int> empty;
    for (int number : catalogue)
      if (Slot(slot).value(number).isEmpty()) empty.insert(number);
    // Comparing whole sets works both ways. A translation that goes missing adds its number to the
    // set and fails, and so does a text given to number 50, which empties the set. The failure
    // shows the numbers concerned, not just that something is wrong.
    EXPECT_EQ(empty, QSet<int>{50});
  }
}

// Pins the size of each slot before and after the fallback. With number 50 the only blank, 1344
// texts mean a catalogue of 1345 numbers. Adding a text to the catalogue therefore means raising
// the figures here in every row, and the one for the filled table below.
TEST(SlotTexts, CountsAndHighestNumbersOfTheBuiltInTexts) {
  const struct {
    int slot;
    int nonEmpty;
    int highest;
  } cases[] = {{0, 1344, 1677}, {1, 1344, 1677}, {2, 1344, 1677}, {3, 1344, 1677},
               {4, 1344, 1677}, {5, 1344, 1677}, {6, 1344, 1677}, {7, 1344, 1677}};
  const QSet<int> catalogue = Catalogue();
  for (const auto& s : cases) {
    int count = 0;
    // Only catalogue numbers are counted, so the extra text that slot 3 has under 1577 does not
    // lift its count above that of the others.
    for (int number : catalogue) count += Slot(s.slot).value(number).isEmpty() ? 0 : 1;
    EXPECT_EQ(count, s.nonEmpty) << s.slot;
    int highest = -1;
    // The keys come in ascending order, as the map sorts them, so the last one kept is the
    // highest. The added texts lie above the ordinary range and would otherwise decide the result.
    for (int number : Slot(s.slot).keys())
      if (!AddedTexts().contains(number)) highest = number;
    EXPECT_EQ(highest, s.highest) << s.slot;
    // After the fallback every listed text but 50 shows in every slot.
    int filled = 0;
    // This reads the filled table where the count above read the slot's own texts. Reaching the
    // same 1344 shows that the fallback neither lost a text nor put one in place of the blank 50.
    for (int number : catalogue) filled += Filled().textIn(s.slot, vls::TextId::FromNumber(number)).isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 1344) << s.slot;
  }
}

// Slot 3 also holds a text under a number that nothing reads; no other slot
// has a text outside the catalogue.
TEST(SlotTexts, OnlyCatalogueNumbersCarryTexts) {
  const QSet<int> catalogue = Catalogue();
  for (int slot = 0; slot < LanguageSlotCount; ++slot) {
    QSet<int> outside;
    // Keys are collected whatever their text, so even an empty string stored under a stray number
    // is reported.
    for (int number : Slot(slot).keys())
      if (!catalogue.contains(number) && !AddedTexts().contains(number)) outside.insert(number);
    // Slot 3 must have exactly this one stray number: removing it fails the test just as a second
    // one would.
    const QSet<int> expected = slot == 3 ? QSet<int>{1577} : QSet<int>{};
    EXPECT_EQ(outside, expected) << slot;
  }
}

// The added texts have no fallback (they lie above the borrowing range):
// every slot carries its own, and only the Russian and Ukrainian are Cyrillic.
TEST(SlotTexts, AddedTextsAreInEverySlotInItsLanguage) {
  // Russian and English are checked here too, as the added texts must stand on their own in all
  // eight slots.
  for (int slot = 0; slot < LanguageSlotCount; ++slot)
    for (int number : AddedTexts()) {
      const QString text = Slot(slot).value(number);
      EXPECT_FALSE(text.isEmpty()) << slot << " " << number;
      bool cyrillic = false;
      // One letter from U+0400 to U+04FF is enough to call a text Cyrillic. As the result is
      // compared in both directions, a single Cyrillic letter slipped into a German text fails,
      // and so does an added Ukrainian text written wholly in Latin letters.
      for (QChar c : text) cyrillic = cyrillic || (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF);
      EXPECT_EQ(cyrillic, slot == 0 || slot == 7) << slot << " " << number;
      // Each marker must occur as often as in the Russian text, though a translation may put them
      // in another order. QString::arg replaces the lowest-numbered marker still present, so a
      // translation that lost its "%1" would take the first value at "%2".
      for (const QString& placeholder : {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3")})
        EXPECT_EQ(text.count(placeholder), Slot(0).value(number).count(placeholder)) << slot << " " << number;
    }
}

// Each row gives a slot, a number and the complete text expected there. Blanks at the ends, line
// breaks and no-break spaces all count: " à" of slot 3 and " à " of slot 2 under 615 are different
// texts. A changed row must still satisfy the rules on blanks, breaks and scripts tested further
// down.
TEST(SlotTexts, PrescribedTextsAreExact) {
  const struct {
    int slot;
    int number;
    // The texts are UTF-16 literals ending in a zero, which QString::fromUtf16 reads without being
    // told a length.
    const char16_t* text;
  } rows[] = {
      {5, 1, u"Ecken: "},
      {7, 1, u"Кути: "},
      {3, 6, u"Compléments: "},
      {6, 14, u"Trójkąty po bokach "},
      {2, 40, u"Lampe=L"},
      {3, 40, u"Lampe="},
      {4, 40, u"Lámpara="},
      {4, 41, u"Respecto a "},
      {2, 42, u"Lustre à fixation au plafond"},
      {3, 42, u"Lustre à fixation au plafond"},
      {4, 42, u"Lámpara de fijación al techo"},
      {2, 43, u"Lustre sur crochet"},
      {3, 43, u"Lustre sur crochet"},
      {4, 43, u"Lámpara de gancho"},
      {2, 44, u"Contour de tuyau"},
      {3, 44, u"Contour de tuyau"},
      {4, 44, u"Contorno de tubería"},
      {2, 46, u"Dimensions d'installation"},
      {3, 46, u"Dimensions d'installation"},
      {4, 46, u"Medidas de instalación"},
      {2, 49, u"Lustre à fixation au plafond (rond)"},
      {3, 49, u"Lustre à fixation au plafond (rond)"},
      {4, 49, u"Lámpara de fijación al techo (redonda)"},
      {3, 51, u"Supprimer les compléments\u00A0?"},
      {4, 51, u"¿Eliminar complementos?"},
      {2, 89, u"Déjà défini"},
      {5, 89, u"bereits definiert"},
      {6, 89, u"już określony"},
      {7, 89, u"вже визначено"},
      {2, 90, u" - client déjà défini"},
      {5, 90, u" - Kunde bereits definiert"},
      {6, 90, u"klient już zdefiniowany"},
      {7, 90, u"клієнт вже визначено в базі"},
      {2, 124, u"l'aspect n'est pas définie"},
      {4, 127, u"datos erróneos"},
      {3, 143, u"La hauteur ou la longueur de l'arc doit être définie"},
      {6, 143, u" wysokość i długość powinna być określone"},
      {2, 149, u"Erreur de données du rectangle"},
      {3, 149, u"Erreur de données du rectangle"},
      {2, 155, u"Largeur=L"},
      {5, 155, u"Breite=L"},
      {2, 156, u"Hauteur=L"},
      {5, 156, u"Höhe=L"},
      {2, 157, u"Angles=L"},
      {5, 157, u"Ecken=L"},
      {6, 160, u"Płótno "},
      {7, 160, u"Полотно "},
      {2, 165, u"Les commandes créees"},
      {2, 166, u"Les commandes pour la partie deja cree! Reessayer"},
      {2, 177, u"Cote AB=L"},
      {5, 177, u"Seite AB=L"},
      {2, 178, u", entrée de nouveaux=L"},
      {5, 178, u",bestimmen =L"},
      {2, 182, u"Largeur de la grille=L"},
      {5, 182, u"Raster Breite=L"},
      {2, 183, u", entrée de nouveaux=L"},
      {5, 183, u",bestimmen=L"},
      {5, 192, u"Maße("},
      {5, 193, u"Zusätzlich( "},
      {7, 195, u"* Кути"},
      {5, 225, u"Produziert von:"},
      {2, 254, u"Impossible de créer le dossier "},
      {3, 254, u"Impossible de creer le dossier "},
      {4, 254, u"no se puede crear carpeta "},
      {5, 254, u"Es ist unmöglich, den Ordner zu erstellen "},
      {6, 254, u"Nie można stworzyć pliku"},
      {7, 254, u"Неможливо створити папку"},
      {5, 261, u"Bestellung: "},
      {7, 261, u"Замовлення: "},
      {5, 262, u"Datum: "},
      {7, 262, u"Дата: "},
      {3, 300, u"Charger les paramètres"},
      {2, 329, u" cm"},
      {3, 329, u" cm"},
      {4, 329, u" cm"},
      {5, 329, u" cm"},
      {6, 329, u" cm"},
      {7, 329, u" см"},
      {2, 330, u" degré"},
      {3, 330, u" deg"},
      {4, 330, u" grados"},
      {5, 330, u" Grad"},
      {6, 330, u" stopień"},
      {7, 330, u" град"},
      {5, 332, u"Übernehmen"},
      {5, 433, u"Nach der Bestellnummer "},
      {5, 444, u"Das Programm für die Automatisierung von Geschäftsprozessen bei der Produktion von Spanndecken "},
      {2, 445, u" m2"},
      {3, 445, u" m2"},
      {4, 445, u" m2"},
      {5, 445, u" m2"},
      {6, 445, u" m2"},
      {7, 445, u" м2"},
      {2, 446, u" m"},
      {3, 446, u" m"},
      {4, 446, u" m"},
      {5, 446, u" m"},
      {6, 446, u" m"},
      {7, 446, u" м"},
      {2, 447, u"Au "},
      {3, 447, u"Au "},
      {4, 447, u"A fecha de "},
      {5, 447, u"Stand "},
      {6, 447, u"Na dzień "},
      {7, 447, u"На "},
      {5, 457, u"Nummer"},
      {2, 469, u"Traction transversale "},
      {6, 472, u"Krzywe "},
      {7, 489, u"До наряду"},
      {5, 491, u"Zeichnung "},
      {2, 506, u"Précédent "},
      {3, 512, u"Dimensions dans \"Coordonnées\""},
      {4, 512, u"Dimensiones en \"Coordenadas\""},
      {7, 512, u"Розміри в \"Координати\""},
      {5, 513, u"Bestellungen aus "},
      {3, 526, u"Facture"},
      {4, 526, u"Factura"},
      {5, 536, u"Arbeitskosten, Std. "},
      {5, 537, u"Montagearbeiter "},
      {5, 538, u"Werkstatt "},
      {5, 541, u"Transportunternehmen "},
      {5, 544, u"Hauptbüro "},
      {2, 550, u"Multitexture"},
      {3, 550, u"Multitexture"},
      {2, 551, u"Imprimer"},
      {3, 551, u"Imprimer"},
      {3, 570, u"Décalage, rotation"},
      {5, 575, u"Die Rundung an der Seite "},
      {5, 598, u"In der Bestellung wurde eine Farbe ausgewählt "},
      {2, 601, u"Le client de la commande est "},
      {3, 601, u"Un client est défini dans la commande - "},
      {4, 601, u"Un cliente está definido en el pedido - "},
      {5, 601, u"Im Auftrag angegebener Kunde - "},
      {6, 601, u"W zamówieniu określono klienta - "},
      {7, 601, u"У замовленні визначено клієнта - "},
      {2, 602, u", la société est "},
      {5, 602, u", Unternehmen - "},
      {6, 602, u", firmy - "},
      {2, 615, u" à "},
      {3, 615, u" à"},
      {4, 615, u" hasta"},
      {5, 615, u" bis"},
      {6, 615, u" do "},
      {7, 615, u" до"},
      {3, 625, u"espèces"},
      {3, 626, u"virement"},
      {5, 657, u" Aufträge beziehen zu"},
      {5, 665, u"Benennung "},
      {5, 674, u"Benutzer "},
      {5, 678, u"Montagearbeiter "},
      {5, 697, u"Zahlungsmethode "},
      {6, 712, u"Odstęp: l1"},
      {6, 713, u"Odstęp: l2"},
      {7, 714, u"Стоорна b"},
      {7, 715, u"Стоорна a"},
      {6, 717, u"Odstęp: l3"},
      {5, 718, u"Größe\u00A0 "},
      {5, 721, u"außen "},
      {5, 722, u"innen "},
      {6, 728, u"Odstęp: l4"},
      {6, 729, u"Odstęp l5"},
      {6, 730, u"Odstęp l6"},
      {6, 734, u"Odstęp: c"},
      {5, 740, u"Standardmäßig 10 Punkte "},
      {2, 741, u"Retraits"},
      {2, 748, u"Angle a"},
      {2, 753, u"À partir de "},
      {2, 754, u"à "},
      {6, 760, u"Odstęp:"},
      {3, 771, u"Décalage DY"},
      {3, 781, u"Miroir"},
      {6, 793, u" Bezier spline"},
      {3, 798, u"Décalage X"},
      {6, 803, u"Zostanie utworzone zamówienie z numerem "},
      {5, 805, u"gemessen "},
      {5, 807, u"bearbeitet "},
      {2, 810, u"livrée/posée"},
      {2, 812, u"en attente"},
      {2, 859, u" mm"},
      {3, 859, u" mm"},
      {4, 859, u" mm"},
      {5, 859, u" mm"},
      {6, 859, u" mm"},
      {7, 859, u" мм"},
      {2, 864, u"Taille de police"},
      {2, 912, u"Sélectionnez les \"Murs souples\" dans la liste des formes pour les modifier"},
      {3, 912, u"Sélectionner\"Murs lâches\" pour l'édition dans la liste des formulaires saisis"},
      {4, 912, u"Seleccione\"Paredes sueltas\" para editar\n en la lista de formularios ingresados"},
      {5, 912, u"Wählen Sie\"Lockere Wände\" für die Bearbeitung "},
      {6, 912, u"Zaznacz \"Luźne ściany\" do edycji"},
      {7, 912, u"Виділіть \"Рихлі стіни\" для редагування в списку внесених форм"},
      {2, 916, u"La tension de moins de 5% ou plus de 15% sont définies!!! Réessayer?"},
      {3, 916, u"Le retrait est inférieur à 5% ou supérieur à 15% !!!\nProcéder?"},
      {4, 916, u"¡La contracción es menos del 5% o más del 15%!\n¿Continuar?"},
      {5, 916, u"Angegeben ist die Schrumpfung von weniger als 5% oder mehr als 15%!!!"},
      {6, 916, u"Ustawiono zmniejszenie mniejsze niż 5% albo większe niż 15%!!!"},
      {7, 916, u"Задана усадка менше 5% або більше 15% !!! Продовжити?"},
      {2, 922, u"N° de fabrication"},
      {2, 927, u"N° de commande fax "},
      {3, 927, u"N° de commande de fax. "},
      {4, 927, u"Número de pedido de fax "},
      {5, 927, u"Fax-Bestell-Nr. "},
      {6, 927, u"Faks zamówienia nr. "},
      {7, 927, u"Факс Замовлення № "},
      {2, 931, u"Feuille "},
      {3, 931, u"Page "},
      {4, 931, u"Página "},
      {5, 931, u"Seite "},
      {6, 931, u"Arkusz "},
      {7, 931, u"Сторінка "},
      {3, 943, u"Soudeur"},
      {4, 943, u"Soldador"},
      {2, 946, u"Sur les plafonds tendus de nombre "},
      {3, 946, u"Délivré pour étendre le plafond n°. "},
      {4, 946, u"Emitido para el techo tensado No. "},
      {5, 946, u"Ausgestellt für die  Decke Nr. "},
      {6, 946, u"Wydany na sufit napinany nr. "},
      {7, 946, u"Виданий на натяжну стелю № "},
      {2, 947, u"la texture "},
      {3, 947, u"textures- "},
      {4, 947, u"texturas- "},
      {5, 947, u"Faktura- "},
      {6, 947, u"faktura- "},
      {7, 947, u"фактури- "},
      {2, 948, u"couleur "},
      {3, 948, u"couleurs- "},
      {4, 948, u"colores- "},
      {5, 948, u"Farben "},
      {6, 948, u"kolory "},
      {7, 948, u"кольори- "},
      {6, 950, u"Do produkcji"},
      {2, 961, u" commandes"},
      {3, 961, u" commandes"},
      {4, 961, u" pedidos"},
      {5, 961, u" Bestellungen"},
      {6, 961, u" zamówienia"},
      {7, 961, u" замовлень"},
      {2, 987, u"Livraison (prévue)"},
      {2, 988, u"Livrée/posée"},
      {3, 999, u"Factures"},
      {4, 999, u"Facturas"},
      {3, 1002, u"Nouvelle facture"},
      {4, 1002, u"Nueva factura"},
      {3, 1003, u"Supprimer la facture"},
      {4, 1003, u"Eliminar factura"},
      {5, 1004, u"Erstellungsdatum (Plan)"},
      {2, 1006, u"Composants"},
      {2, 1024, u"La production principale ne peut pas être supprimée"},
      {6, 1024, u"Nie można usunąć głównej produkcji"},
      {2, 1025, u"L'entrepôt principal ne peut pas être supprimé"},
      {5, 1058, u"SMTP-Server"},
      {5, 1059, u"Port des SMTP-Servers"},
      {2, 1066, u"ue/m2"},
      {3, 1066, u"frotter/m2"},
      {4, 1066, u"frotar / m2"},
      {5, 1066, u"EUR/m2"},
      {6, 1066, u"PLN/m2"},
      {7, 1066, u"грн. / м2"},
      {2, 1101, u"Télécharger: partie "},
      {3, 1108, u"Raison"},
      {2, 1109, u"Responsable du défaut"},
      {5, 1110, u"Datum "},
      {3, 1117, u"Prix"},
      {2, 1127, u"Plaque de gypse-fibres"},
      {7, 1127, u"Гипсоволоконних лист"},
      {2, 1134, u"Arc "},
      {3, 1134, u"Arc "},
      {4, 1134, u"Arco "},
      {5, 1134, u"Bogen "},
      {6, 1134, u"Łuki "},
      {7, 1134, u"Арка "},
      {2, 1135, u"La spline "},
      {3, 1135, u"Spline "},
      {4, 1135, u"Spline "},
      {5, 1135, u"Spline "},
      {6, 1135, u"Spline "},
      {7, 1135, u"Сплайн "},
      {6, 1152, u"Ilość punktó na Spline "},
      {6, 1163, u"Dopłaty "},
      {3, 1165, u"Détail"},
      {2, 1166, u"Gros"},
      {3, 1166, u"Gros"},
      {4, 1166, u"Mayorista"},
      {2, 1181, u"Sur mesure en roubles"},
      {3, 1181, u"Pour commander en roubles"},
      {4, 1181, u"Encargar en rublos"},
      {5, 1181, u"Für Bestellung in "},
      {6, 1181, u"Na zamówienie, PLN"},
      {7, 1181, u"На замовлення в гривні"},
      {2, 1182, u"prix.xls"},
      {3, 1182, u"prices.xls"},
      {4, 1182, u"prices.xls"},
      {5, 1182, u"Preise.xls"},
      {6, 1182, u"ceny.xls"},
      {7, 1182, u"цены.xls"},
      {2, 1206, u"Pour la période de"},
      {3, 1206, u"Pour la période de à"},
      {4, 1206, u"Para el período desde hasta"},
      {7, 1206, u"За період від по"},
      {6, 1207, u"wyszukiwanie wg  nr "},
      {2, 1217, u"-"},
      {3, 1217, u"C-"},
      {4, 1217, u"C-"},
      {6, 1217, u"C-"},
      {7, 1217, u"К-"},
      {5, 1250, u"Vorauszahlung"},
      {2, 1265, u"Entrée"},
      {5, 1265, u"Eingang"},
      {5, 1283, u" Recht konstruieren?"},
      {5, 1284, u" Schrittweiser Aufbau"},
      {5, 1285, u" Die Konstruktion ist richtig?"},
      {5, 1286, u" Stellen Sie alle Ecken 90 Grad?"},
      {2, 1294, u"Reste à payer"},
      {5, 1294, u"Restbetrag"},
      {3, 1304,
       u"Référence de facturation Velunaris 2 | * .ziz | Référence de facturation 1C | * .ini | Référence de "
       u"facturation XML 1C | * .xml"},
      {3, 1380, u"Reçus"},
      {4, 1388, u"Exceso ="},
      {3, 1394, u"Lot (rouleau) de film"},
      {4, 1451, u"Texturas de la lista"},
      {3, 1481, u"À payer, m2"},
      {4, 1491,
       u"Pedido de lista de materiales no guardado en el servidor. ¡Guarde los pedidos en el servidor!\nNo es posible "
       u"cambiar de estado. "},
      {7, 1519, u"Нумерація замовлень К "},
      {7, 1559, u"замовлення повинен мати статус виготовлений "},
      {3, 1577, u"Répertoire de la base de données"},
      {3, 1617, u"Pour terminer la construction, désactivez le paramètre\n \"Construction sans auto-intersection\"!"},
      {7, 1617, u"Для завершення побудови деактивуйте настройку Побудова без самоперетинів !"},
      {2, 1630, u"ukrainien"},
      {3, 1630, u"ukrainien"},
      {4, 1630, u"ucraniano"},
      {5, 1630, u"Ukrainisch"},
      {6, 1630, u"ukraiński"},
      {7, 1630, u"українська"},
      {7, 1661, u"Півколо/півеліпс"},
      {7, 1662, u"Показати ціни?"},
      {7, 1672, u"Фактуру або колір не визначено!"},
  };
  // EXPECT does not stop the loop, so one run reports each row that differs, as slot/number. A
  // number the slot lacks reads as an empty string and fails against its row.
  for (const auto& row : rows)
    EXPECT_EQ(Slot(row.slot).value(row.number), QString::fromUtf16(row.text)) << row.slot << "/" << row.number;
}

// Compares the filled table with the slots it was filled from, number by number. Where the counts
// above could hide one text swapped for another, this finds it.
TEST(SlotTexts, FallbackLeavesEverySlotItsOwnTexts) {
  const TextTable& table = Filled();
  for (int slot = 0; slot < LanguageSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(table.textIn(slot, txt::BlankText), QStringLiteral(" "));
    // Text 50 is empty in the English slot too, so the slots that borrow from there still show
    // nothing.
    EXPECT_TRUE(table.textIn(slot, TextId::FromNumber(50)).isEmpty());
    for (int number : Catalogue())
      EXPECT_EQ(table.textIn(slot, vls::TextId::FromNumber(number)), Slot(slot).value(number)) << number;
    // 1678 follows the highest ordinary number, 1677. From there to the end of the slot nothing
    // but the added texts may be filled.
    for (int number = 1678; number < TextsPerSlot; ++number)
      if (!AddedTexts().contains(number)) {
        // ASSERT leaves the whole test at the first stray text, so a shifted table gives one
        // message and not one for each number up to the end of the slot. The slots after it are
        // then not looked at in that run.
        ASSERT_TRUE(table.textIn(slot, vls::TextId::FromNumber(number)).isEmpty()) << number;
      }
  }
}

// Blanks at the ends matter where a value or a number follows a text directly.
TEST(SlotTexts, BlanksAtTheEndsWhereValuesFollow) {
  // Each rule joins a set of numbers with the end to look at and two lists of slots, in the form
  // InSlots reads: those that must have the blank and those that must not. A slot in neither list
  // is left alone. For 1574 slot 4 must end in a blank, 3 and 7 must not, and 2, 5 and 6 may do
  // either.
  const struct {
    std::vector<Range> numbers;
    bool leading;
    const char* withBlank;
    const char* withoutBlank;
  } rules[] = {
      {{{1, 6}, {41, 41}, {104, 104}, {160, 160}, {261, 262}, {1134, 1135}}, false, "234567", ""},
      {{{28, 34}, {37, 39}, {329, 330}, {445, 446}, {961, 961}, {1283, 1286}}, true, "234567", ""},
      {{{928, 928}}, true, "", "234567"},
      {{{753, 754}, {1101, 1101}}, false, "2", "34567"},
      {{{1614, 1615}}, false, "34", "7"},
      {{{1574, 1574}}, false, "4", "37"},
  };
  for (const auto& rule : rules) {
    // Both bounds of a range belong to it, so {41, 41} is the single number 41.
    for (int number : Numbers(std::span(rule.numbers))) {
      // The ranges are written broadly and may span numbers the catalogue does not list.
      if (!Catalogue().contains(number)) continue;
      for (int slot = 2; slot < LanguageSlotCount; ++slot) {
        const QString text = Slot(slot).value(number);
        // An empty text has no end to judge; whether it may be empty is settled by the fallback
        // test above.
        if (text.isEmpty()) continue;
        // Only the ordinary space counts here, not a no-break one. In slot 5 text 1283, " Recht
        // konstruieren?", has its blank in front, as its rule asks with leading set; in slot 2
        // text 753, "À partir de ", has it at the end.
        const bool blank = rule.leading ? text.startsWith(u' ') : text.endsWith(u' ');
        if (InSlots(rule.withBlank, slot)) {
          EXPECT_TRUE(blank) << slot << "/" << number;
        }
        if (InSlots(rule.withoutBlank, slot)) {
          EXPECT_FALSE(blank) << slot << "/" << number;
        }
      }
    }
  }
}

// A translation breaks its lines where the Russian or the English text does,
// except where a slot is known to differ.
TEST(SlotTexts, LineBreaksFollowTheRussianOrTheEnglish) {
  // Pairs of slot and number whose breaks match neither source. With the sixteen added by the loop
  // below, the set holds nineteen.
  QSet<QPair<int, int>> differs{{3, 1617}, {7, 1614}, {7, 1615}};
  for (int slot : {2, 5, 6, 7})
    for (int number : {89, 90, 124, 165}) differs.insert({slot, number});
  for (int slot = 2; slot < LanguageSlotCount; ++slot) {
    // The two iterators come from separate calls, so the loop relies on Slot giving the same map
    // each time. It walks the slot's own keys and thus also takes in the added texts and slot 3's
    // 1577.
    for (auto it = Slot(slot).cbegin(); it != Slot(slot).cend(); ++it) {
      const qsizetype breaks = it.value().count(u'\n');
      // A number the Russian or English slot lacks counts as having no breaks. Slot 3's 1577 is in
      // neither, has none itself and so follows.
      const qsizetype russian = Slot(0).value(it.key()).count(u'\n');
      const qsizetype english = Slot(1).value(it.key()).count(u'\n');
      const bool follows = breaks == russian || breaks == english;
      // Exactly one of the two must hold: the text follows a source, or it is listed as differing.
      // An exception that is no longer one fails as well, which keeps the list exact. Slot 3's
      // 1617 has one break, so it passes as listed only while neither the Russian nor the English
      // has exactly one.
      EXPECT_NE(follows, differs.contains({slot, it.key()})) << slot << "/" << it.key();
      EXPECT_FALSE(it.value().contains(u'\t')) << slot << "/" << it.key();
    }
  }
  // The count alone does not say where a break stands. In slots 3 and 4 these texts must have
  // theirs at the ends, while the other translations are listed above as differing for 89, 90, 124
  // and 165.
  for (int slot : {3, 4}) {
    EXPECT_TRUE(Slot(slot).value(89).startsWith(u'\n') && Slot(slot).value(89).endsWith(u'\n'));
    EXPECT_TRUE(Slot(slot).value(90).startsWith(u'\n') && Slot(slot).value(90).endsWith(u'\n'));
    for (int number : {124, 165, 166}) EXPECT_TRUE(Slot(slot).value(number).endsWith(u'\n')) << slot << "/" << number;
  }
  // Ending in the question mark means that no break follows it.
  for (int slot : {5, 6, 7}) EXPECT_TRUE(Slot(slot).value(166).endsWith(u'?')) << slot;
  // Slot 7 is listed as differing for both numbers. Having no break at all, it passes there only
  // if the Russian and the English each have at least one.
  for (int number : {1614, 1615}) EXPECT_FALSE(Slot(7).value(number).contains(u'\n')) << number;
}

// Asks only that a percent sign is still there, not how many: the Russian text decides which
// numbers are looked at. For the added texts the exact number of each marker is compared in their
// own test.
TEST(SlotTexts, PercentSignsAreKept) {
  for (auto it = Slot(0).cbegin(); it != Slot(0).cend(); ++it) {
    if (!it.value().contains(u'%')) continue;
    for (int slot = 2; slot < LanguageSlotCount; ++slot) {
      if (Slot(slot).contains(it.key())) {
        EXPECT_TRUE(Slot(slot).value(it.key()).contains(u'%')) << slot << "/" << it.key();
      }
    }
  }
}

// Status and client-group names are written into the database in the chosen
// language: none may carry an apostrophe.
TEST(SlotTexts, StoredNamesHoldNoApostrophe) {
  // The names are read from the filled table, so a name borrowed through the fallback is held to
  // the rule too. Numbers in these ranges that have no text read as empty and pass. The mark
  // looked for is the straight apostrophe, U+0027.
  const QSet<int> stored = Numbers({{806, 810}, {963, 968}, {999, 999}, {2003, 2018}});
  for (int slot = 0; slot < LanguageSlotCount; ++slot)
    for (int number : stored)
      EXPECT_FALSE(Filled().textIn(slot, vls::TextId::FromNumber(number)).contains(u'\'')) << slot << "/" << number;
}

// The file patterns of every filter are those of the Russian text; only the
// descriptions are translated.
TEST(SlotTexts, FilterPatternsAreKept) {
  // A filter alternates descriptions and patterns between its bars, so the patterns are the parts
  // with odd index. "File Velunaris|*.vlq|File Tarvel|*.trq" splits into four parts, and 1 and 3
  // give "*.vlq" and "*.trq".
  const auto patterns = [](const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 1; i < parts.size(); i += 2) result.append(parts.at(i));
    return result;
  };
  for (int number : {921, 1068, 1069, 1606}) {
    for (int slot = 1; slot < LanguageSlotCount; ++slot) {
      if (!Slot(slot).contains(number)) continue;
      EXPECT_EQ(patterns(Slot(slot).value(number)), patterns(Slot(0).value(number))) << slot << "/" << number;
      // The patterns alone would not show a description left without one: "A|*.x" and "A|*.x|B"
      // both give just "*.x", but have one bar and two.
      EXPECT_EQ(Slot(slot).value(number).count(u'|'), Slot(0).value(number).count(u'|')) << slot << "/" << number;
    }
  }
  for (int slot = 2; slot < LanguageSlotCount; ++slot) {
    // These two are held to a fixed ending instead of the Russian text: one description, one bar,
    // one pattern, and no blank on either side of the bar.
    for (const auto& [number, pattern] : {std::pair{618, u"|*.vlq"}, std::pair{619, u"|*.ziz"}}) {
      const QString text = Slot(slot).value(number);
      EXPECT_TRUE(text.endsWith(QString::fromUtf16(pattern))) << slot << "/" << number;
      EXPECT_EQ(text.count(u'|'), 1) << slot << "/" << number;
      EXPECT_FALSE(text.contains(QStringLiteral(" |")) || text.contains(QStringLiteral("| "))) << slot;
    }
  }
  for (int slot : {3, 4, 7}) {
    // Text 1304 has blanks around its bars, and the split takes them along with the bar. Three
    // pairs of description and pattern give six parts, the patterns again at the odd places.
    const QStringList parts = Slot(slot).value(1304).split(QStringLiteral(" | "));
    // The accesses below reach index 5, so a text with fewer parts must end the test here and not
    // be read past its end.
    ASSERT_EQ(parts.size(), 6) << slot;
    EXPECT_EQ(parts.at(1), QStringLiteral("* .ziz"));
    EXPECT_EQ(parts.at(3), QStringLiteral("* .ini"));
    EXPECT_EQ(parts.at(5), QStringLiteral("* .xml"));
  }
}

// Slots 2 to 6 are written in Latin script and slot 7 in Ukrainian.
TEST(SlotTexts, ScriptsOfTheSlots) {
  // The doubled backslashes leave \x{0400} for the regular expression to read as a code point. One
  // such letter anywhere in a text is a match.
  const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  for (int slot = 2; slot <= 6; ++slot)
    for (auto it = Slot(slot).cbegin(); it != Slot(slot).cend(); ++it)
      EXPECT_FALSE(it.value().contains(cyrillic)) << slot << "/" << it.key();
  // Letters of the Russian alphabet that the Ukrainian one does not have, in both cases.
  const QRegularExpression russianOnly(QStringLiteral("[ыэъёЫЭЪЁ]"));
  const QSet<int> russianInUkrainian{1182};  // the price-list file name "цены.xls"
  // The listed number must contain such a letter and no other may. Translating the file name in
  // 1182 therefore means taking it out of the set as well.
  for (auto it = Slot(7).cbegin(); it != Slot(7).cend(); ++it)
    EXPECT_EQ(it.value().contains(russianOnly), russianInUkrainian.contains(it.key())) << it.key();
  // Text 748 ends in a Cyrillic "а" in the Russian and Ukrainian slots and in a Latin "a" elsewhere.
  for (int slot = 0; slot < LanguageSlotCount; ++slot)
    EXPECT_EQ(Slot(slot).value(748).back(), (slot == 0 || slot == 7) ? QChar(0x0430) : QChar(u'a')) << slot;
}

// French sets a space before a colon, a no-break one where the text had
// none: slot 2 wrote "Angles: " beside "Compléments : ", slot 3 "Enregistrements
// refusés: " beside "Paramètre manquant : ". Slot 2 throughout, slot 3 below
// 1380 (above, its colons stand close, see below); the texts the catalogue
// gives close keep them, and a name of the database keeps its colon.
TEST(SlotTexts, FrenchSetsASpaceBeforeAColon) {
  // Matches a colon directly after a character that is neither white space nor a no-break space,
  // which is named apart from \s. "Angles: " matches at "s:", "Compléments : " does not. The
  // lookahead passes over the colon of an address such as one beginning with a scheme and two
  // slashes.
  const QRegularExpression closeColon(QStringLiteral("[^\\s\\x{00A0}]:(?!//)"));
  const struct {
    int slot;
    int below;
    // The numbers whose colon must stand close, such as 1101 of slot 2, "Télécharger: partie ",
    // and 6 of slot 3, "Compléments: ". The limit in front of them is exclusive.
    QSet<int> close;
  } french[] = {{2, 5000, {1101}}, {3, 1380, {6}}};
  // Ending the loop at the first key past the limit is right only because the map is sorted by
  // number.
  for (const auto& s : french)
    for (auto it = Slot(s.slot).cbegin(); it != Slot(s.slot).cend() && it.key() < s.below; ++it) {
      QString text = it.value();
      // Only the database name with its colon is cut from the copy, so other colons in text 1858
      // are still judged.
      if (it.key() == 1858) text.remove(QStringLiteral("regpar.data10:"));
      // Checked both ways: a text listed as close fails once its colon gets a space, and must then
      // leave the list.
      EXPECT_EQ(text.contains(closeColon), s.close.contains(it.key())) << s.slot << "/" << it.key();
    }
}

// Slot 3 puts a no-break space before a colon, question or exclamation mark in
// some texts; from 1380 on, exactly in these.
TEST(SlotTexts, NoBreakSpacesOfSlotThree) {
  // The list is exact from 1380 on: a no-break space in a text not named here fails, and so does a
  // named text that loses its own.
  const QSet<int> withNoBreak{1491, 1548, 1551, 1552, 1561, 1569, 1574, 1597, 1615, 1624, 1659, 1662, 1672};
  const QRegularExpression blankBeforeMark(QStringLiteral(" [:?!]"));
  // lowerBound starts at the first key not less than 1380, so the walk begins where the slot 3
  // part of the colon test stops.
  for (auto it = Slot(3).lowerBound(1380); it != Slot(3).cend(); ++it) {
    EXPECT_EQ(it.value().contains(QChar(0x00A0)), withNoBreak.contains(it.key())) << it.key();
    // An ordinary blank before these marks is ruled out, which leaves a no-break space or none.
    // Text 1617 ends in a quotation mark followed at once by "!", has no no-break space, is not in
    // the list and passes both checks.
    EXPECT_FALSE(it.value().contains(blankBeforeMark)) << it.key();
  }
}
