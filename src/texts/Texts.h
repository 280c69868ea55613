/*
 * Keeps each text beside its name in one list macro, from which both the identifiers and the
 * stored table are made, so that the two cannot drift apart. UC3842_TEXTS calls the macro it is
 * given once for each entry: TextId takes the names here, and Texts.cpp makes a TextEntry of each
 * name and text. Both follow the list's order, so an enumerator's number is the position of its
 * entry and UiText needs no search. UiText and UiTexts hand out views of the stored literals,
 * while FormatText returns a new string made from such a pattern.
 */
#pragma once
// Every text that the program shows a user, in one table: captions, messages, notices, tooltips,
// dialogs' texts. Both editions read it (the browser edition's page receives it with the form's
// data), and it is where a translation would start. UTF-8; "%1", "%2" stand for what a message
// names, filled in by FormatText.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace uc3842 {

// X(id, text)
#define UC3842_TEXTS(X)                                                                                      \
    X(ApplicationTitle, "UC3842...")                                                                         \
    X(TitleNameSeparator, " — ")                                                                             \
    X(TitleModifiedMark, " *")                                                                               \
    X(QuotedName, "„%1“")                                                                                    \
    X(FileIsNoDesign, "Soubor %1 nelze otevřít. %2")                                                         \
    X(DesignOpenedInPart, "Návrh %1 je otevřen jen zčásti. %2 Uložení se proto zeptá na soubor, "     \
                          "aby ten původní zůstal.")                                                         \
    X(InitialDesignOpened, " Otevřen je výchozí návrh.")                                                     \
    X(UnsavedChanges, "Návrh má neuložené změny. Uložit je?")                                                \
    X(UnsavedChangesOf, "Návrh %1 má neuložené změny. Uložit je?")                                           \
    X(FileTooLarge, "Soubor %1 je větší než %2 MB, takže to není návrh UC3842.")                             \
    X(NothingChanged, " Nic se nezměnilo.")                                                                  \
    X(FileUnreadable, "Soubor %1 nelze přečíst.")                                                            \
    X(OneDesignAtATime,                                                                                      \
      "Otevřít lze jen jeden návrh najednou: přetáhněte jeden soubor. Nic se nezměnilo.")                    \
    X(UnsavedDesign, "neuložený návrh")                                                                      \
    X(WithUnsavedChanges, " (s neuloženými změnami)")                                                        \
    X(SheetFromFile, "Soubor")                                                                               \
    X(SheetFromLink, "Odkaz")                                                                                \
    X(CorePickerCaption, "Jádro E z katalogu")                                                               \
    X(DesignFileFilter, "Návrhy UC3842 (*.uc3842);;Všechny soubory (*)")                                     \
    X(OpenDialogTitle, "Otevřít návrh")                                                                      \
    X(SaveAsDialogTitle, "Uložit návrh jako")                                                                \
    X(PrintDialogTitle, "Tisk návrhu")                                                                       \
    X(OpenCommand, "Otevřít návrh…")                                                                         \
    X(SaveCommand, "Uložit návrh")                                                                           \
    X(SaveAsCommand, "Uložit návrh jako…")                                                                   \
    X(PrintCommand, "Tisk návrhu…")                                                                          \
    X(CopyLinkCommand, "Kopírovat odkaz pro prohlížeč")                                                      \
    X(DocumentButton, "Návrh")                                                                               \
    X(DocumentButtonTip, "Otevřít, uložit nebo vytisknout návrh")                                            \
    X(FileMenu, "&Soubor")                                                                                   \
    X(ProposedFileName, "návrh")                                                                             \
    X(SaveButton, "Uložit")                                                                                  \
    X(DiscardButton, "Neukládat")                                                                            \
    X(CancelButton, "Zrušit")                                                                                \
    X(PrintFailed, "Návrh se nepodařilo vytisknout%1.")                                                      \
    X(PrintFailedToFile, " do souboru %1")                                                                   \
    X(SaveFailed,                                                                                            \
      "Návrh se nepodařilo uložit do souboru %1: %2. Dosavadní soubor zůstal, jak byl.")                     \
    X(OpenOrCreateFailed, "soubor nelze otevřít ani vytvořit")                                               \
    X(ReadFailed, "čtení selhalo")                                                                           \
    X(WriteFailed, "zápis selhal")                                                                           \
    X(DiskFull, "na disku není místo")                                                                       \
    X(PermissionMissing, "chybí oprávnění")                                                                  \
    X(RenameFailed, "dočasný soubor nešlo přejmenovat na cílový")                                            \
    X(FileMissing, "Soubor %1 neexistuje.")                                                                  \
    X(FileIsAFolder, "%1 je složka, ne soubor návrhu UC3842.")                                               \
    X(FileIsNoRegularFile, "%1 není obyčejný soubor, ale zařízení nebo roura.")                              \
    X(FileUnreadableBecause, "Soubor %1 nelze přečíst (%2).")                                                \
    X(CommandLineUsage, "Program otevírá jen soubor návrhu: uc3842 [soubor.uc3842].")                        \
    X(UnknownOption, "Neznámá volba „%1“. %2")                                                               \
    X(SeveralFiles, "Zadáno je více souborů (%1), program otevře jen jeden. %2")                             \
    X(EmptyFileName, "Prázdný název souboru. %1")                                                            \
    X(AuthorLine, "Vytvořil Zorven \"Quellbit\" Mordavec")                                                   \
    X(LinkHoverCaption, "Klikněte pro otevření stránek")                                                     \
    X(CharacterRefusedSound, "Znak odmítnut")                                                                \
    X(SignName, "Upozornění")                                                                                \
    X(ErrorSignName, "Chyba")                                                                                \
    X(ArrowUpName, "Nahoru")                                                                                 \
    X(ArrowDownName, "Dolů")                                                                                 \
    X(CloseNotice, "Zavřít oznámení")                                                                        \
    X(CloseMark, "×")                                                                                        \
    X(CopyLinkButton, "Kopírovat odkaz")                                                                     \
    X(CopyLinkTip, "Zkopíruje adresu stránky s tímto návrhem")                                               \
    X(OpenDesignTip,                                                                                         \
      "Otevře soubor s návrhem (.uc3842), také Ctrl+O; soubor lze i přetáhnout na stránku")                  \
    X(DesignFileInput, "Soubor s návrhem")                                                                   \
    X(AddressTooLong, "Návrh se do adresy stránky nevejde: odkaz ho nenese, dokud se nezkrátí.")             \
    X(LinkCopied, "Odkaz je ve schránce")                                                                    \
    X(LinkCopyFailed,                                                                                        \
      "Odkaz se nepodařilo zkopírovat: zkopírujte ho z adresního řádku prohlížeče.")                         \
    X(CloseWarning, "Zavřít upozornění")                                                                     \
    X(TransformerCommand, "Návrh transformátoru")                                                            \
    X(TransformerInputs, "Zadání")                                                                           \
    X(TransformerAtLowest, "při Umin")                                                                       \
    X(TransformerAtHighest, "při Umax")                                                                      \
    X(PeriodDrawingCaption, "Jedna perioda spínání")                                                         \
    X(PeriodDrawingName, "Průběh proudů a indukce v jedné periodě spínání")                                  \
    X(CoreDrawingName, "Jádro E ve dvou pohledech s rozměry A, B, C, D a F")                                 \
    X(TransformerPanelButton, "Návrh transformátoru")                                                        \
    X(TransformerPanelTip,                                                                                   \
      "Otevře návrh transformátoru, také Ctrl+T tam, kde tu zkratku prohlížeč "                       \
      "stránce nechá (v okně aplikace; v kartě prohlížeče otevírá novou kartu)")                             \
    X(TransformerPanelClose, "Zavřít návrh transformátoru")                                                  \
    X(TransformerPanelInputs, "Zadání")                                                                      \
    X(TransformerPanelAtUmin, " při Umin")                                                                   \
    X(TransformerPanelUmin, "Umin")                                                                          \
    X(TransformerPanelUmax, "Umax")                                                                          \
    X(TransformerPanelVoltage, "Průběh při napětí")                                                          \
    X(TransformerPanelError, "Chyba")                                                                        \
    X(LoadFailed, "Cannot load %1")                                                                          \
    X(AppDescription, "Kalkulátor pro návrh spínaných zdrojů: výkon E jádra transformátoru, "        \
                      "sycení a indukčnost jádra a flyback s řadičem UC3842.")                               \
    X(NeedsJavaScript, "Kalkulátor potřebuje JavaScript.")                                                   \
    X(LicenceLink, "Licence")                                                                                \
    X(LicencePageTitle, "UC3842: licence")                                                                   \
    X(LicencePageIntro,                                                                                      \
      "Tato stránka (kalkulátor UC3842 v prohlížeči) obsahuje díla, která se smějí šířit podle " \
      "těchto licencí. Každý text je ve složce stránky i jako samostatný soubor.")

// The values count from 0 in the list's order: ApplicationTitle is 0, TitleNameSeparator 1,
// TitleModifiedMark 2 and QuotedName 3, so UiText(TextId::QuotedName) reads the array's fourth
// entry. An entry put in or moved renumbers the enumeration and the array alike, so no lookup has
// to change; a number kept outside the program, though, would then mean another text. A name used
// twice does not compile, as an enumerator cannot be declared again. UiText takes the value as an
// index without a check, so it must be one of the enumerators.
enum class TextId {
// Takes the name and drops the text; the comma left after the last enumerator is allowed. Its
// counterpart in Texts.cpp has the same two parameters, so a third column in the list would mean
// changing both macros along with the entries. The #undef after the list keeps this helper out of
// the files that include the header.
#define UC3842_TEXT_ID(id, text) id,
    // A new text needs only one more X entry. Each line of the list but the last must end in its
    // backslash, and a // comment among them would swallow the entries after it, because lines are
    // joined before comments are removed. Commas inside quotes do not split the arguments, and
    // literals side by side, as in DesignOpenedInPart, become one text. Spaces at the ends count:
    // PrintFailed has none before its "%1", so PrintFailedToFile brings its own, and with a.pdf
    // the two give "Návrh se nepodařilo vytisknout do souboru a.pdf."
    UC3842_TEXTS(UC3842_TEXT_ID)
#undef UC3842_TEXT_ID
};

// Two views of string literals, which last as long as the program, so an entry can be copied and
// its views kept without owning anything. Texts.cpp fills it by position: CancelButton becomes
// {"CancelButton", "Zrušit"}. The order of the fields matters, since both have the same type and a
// swap would still compile, giving names in place of texts. The text is the raw pattern, with
// marks such as "%1" still in it.
struct TextEntry {
    // Spelled exactly as the enumerator, because # turns the macro's argument into a literal.
    // Renaming an entry therefore changes the name to ask for as well: the compiler reports the
    // old TextId uses, but not a name written out in a string.
    std::string_view id; // the name by which the browser's page finds it
    std::string_view text;
};

// The text of `id`.
std::string_view UiText(TextId id);
// Every text with its name, in the table's order.
std::span<const TextEntry> UiTexts();
// The text of `id` with "%1", "%2"… replaced by the arguments in turn (other "%" stay).
std::string FormatText(TextId id, std::span<const std::string_view> arguments);
// Lets a call give its arguments in braces: FormatText(TextId::FileUnreadableBecause, {"a.uc3842",
// "chybí oprávnění"}) gives "Soubor a.uc3842 nelze přečíst (chybí oprávnění)." The number in a
// mark chooses the argument, so a text may name them in another order or repeat one. With too few
// arguments the unmatched mark stays in the text as it stands; one too many is ignored. The
// arguments are read only during the call and the result owns its characters, so temporary strings
// will do.
inline std::string FormatText(TextId id, std::initializer_list<std::string_view> arguments) {
    // The span copies nothing: it points into the array behind the braces, which outlasts this
    // call. Naming the span type is what selects the other overload; passing the list on as it is
    // would call this function again without end.
    return FormatText(id, std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

} // namespace uc3842
