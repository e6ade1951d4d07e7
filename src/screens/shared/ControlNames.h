#pragma once
// The object names of our windows and their controls: what tests, drivers,
// screen readers, the theme (theme/vantor.qss) and skins find them by. The
// screens set them from here and the tests look them up from here, so a name
// is spelt once in C++. The values never change: the style sheet and the
// skin files select controls by them.
//
// One namespace per window, `window` being the window's own name. A constant
// is called by its name where the name says what the control does ("runbut",
// "Searchbox"); numbered names of the window designer ("SSCommand3",
// "Label4", "Timer1") are called by their job, with the name beside it.
//
// A screen's source names its window's namespace `ui`
// (namespace ui = controls::optionsDialog;) and writes ui::okButton; tests
// write optionsDialog::okButton. QLatin1StringView works with setObjectName(),
// findChild() and comparisons with a QString as it stands, with
// QT_NO_CAST_FROM_ASCII on.
#include <QLatin1StringView>
#include <QString>

namespace vantor::controls {

using Name = QLatin1StringView;

// MainWindow and its components (main/).
namespace mainWindow {
inline constexpr Name window{"Main"};
inline constexpr Name leftbox{"leftbox"};
inline constexpr Name startupTimer{"Timer1"};  // the start-up slides
inline constexpr Name sortOkTimer{"Timer2"};   // enables the sort window's OK
inline constexpr Name clockTimer{"Timer3"};
inline constexpr Name Mplay{"Mplay"};  // the music player
inline constexpr Name MplayAudio{"MplayAudio"};
inline constexpr Name startupSound{"startupSound"};
inline constexpr Name gameController{"gameController"};
// Command row.
inline constexpr Name runbut{"runbut"};
inline constexpr Name embut{"embut"};
inline constexpr Name Gamemtbut{"Gamemtbut"};
inline constexpr Name setupbut{"setupbut"};
inline constexpr Name Sortbut{"Sortbut"};
inline constexpr Name Opbut{"Opbut"};
inline constexpr Name mapbut{"mapbut"};
inline constexpr Name walkbut{"walkbut"};
// Stepping, exit, the rules under the title and the game list.
inline constexpr Name Rndbut{"Rndbut"};
inline constexpr Name Lastbut{"Lastbut"};
inline constexpr Name nextbut{"nextbut"};
inline constexpr Name Exitbord{"Exitbord"};
inline constexpr Name Exitbut{"Exitbut"};
inline constexpr Name upperRule{"Shape1"};
inline constexpr Name lowerRule{"Shape2"};
inline constexpr Name gamebox{"gamebox"};
inline constexpr Name gameboxPopup{"gameboxPopup"};  // the name completer's list
// Favourites and the recently played.
inline constexpr Name Favbut{"Favbut"};
inline constexpr Name Viewbox{"Viewbox"};
// Help menu of the "?" button.
inline constexpr Name whatsnewTab{"whatsnewTab"};  // the folded What's New panel's caption
inline constexpr Name helpMenu{"helpMenu"};
inline constexpr Name helpGuide{"helpGuide"};
inline constexpr Name helpAbout{"helpAbout"};
// Title frame (TitleFrame).
inline constexpr Name title{"title"};
inline constexpr Name Qbut{"Qbut"};
inline constexpr Name Minbut{"Minbut"};
inline constexpr Name maxbut{"maxbut"};
inline constexpr Name resbut{"resbut"};
inline constexpr Name Xbut{"Xbut"};
inline constexpr Name timelabel{"timelabel"};
// Game display (GameDisplay).
inline constexpr Name Gamename{"Gamename"};
inline constexpr Name Format{"Format"};
inline constexpr Name Gamedesc{"Gamedesc"};
inline constexpr Name PicT{"PicT"};
inline constexpr Name PicU{"PicU"};
inline constexpr Name brwBrowser{"brwBrowser"};  // the no-games page
inline constexpr Name statusbar{"statusbar"};
inline constexpr Name StatName{"StatName"};
inline constexpr Name StatForm{"StatForm"};
inline constexpr Name StatFn{"StatFn"};
inline constexpr Name Timelabel2{"Timelabel2"};
// Search bar (SearchBar).
inline constexpr Name Searchlab{"Searchlab"};
inline constexpr Name Searchbox{"Searchbox"};
inline constexpr Name Searchbut{"Searchbut"};
// Message panels (MessagePanels): the error panel and the choice panel.
inline constexpr Name Messpan{"Messpan"};
inline constexpr Name MesspanCaption{"MesspanCaption"};
inline constexpr Name Messlab{"Messlab"};
inline constexpr Name Messbut{"Messbut"};
inline constexpr Name MessCPan{"MessCPan"};
inline constexpr Name MessCPanCaption{"MessCPanCaption"};
inline constexpr Name MessCLab{"MessCLab"};
inline constexpr Name MessCBut{"MessCBut"};    // "Yes"
inline constexpr Name MessCBut2{"MessCBut2"};  // "No"
// Set-up mode (SetupPanel): a label, a file box and a picker per file.
inline constexpr Name Fnamelab{"Fnamelab"};
inline constexpr Name Fnamedat{"Fnamedat"};
inline constexpr Name fnbut{"fnbut"};
inline constexpr Name PicTlab{"PicTlab"};
inline constexpr Name PicTdat{"PicTdat"};
inline constexpr Name pictbut{"pictbut"};
inline constexpr Name PicUlab{"PicUlab"};
inline constexpr Name PicUdat{"PicUdat"};
inline constexpr Name picubut{"picubut"};
inline constexpr Name Musiclab{"Musiclab"};
inline constexpr Name Musicdat{"Musicdat"};
inline constexpr Name musbut{"musbut"};
inline constexpr Name Maplab{"Maplab"};
inline constexpr Name Mapdat{"Mapdat"};
inline constexpr Name mbut{"mbut"};
inline constexpr Name Walklab{"Walklab"};
inline constexpr Name Walkdat{"Walkdat"};
inline constexpr Name wbut{"wbut"};
inline constexpr Name Gamedesclab{"Gamedesclab"};
inline constexpr Name Gamedescdat{"Gamedescdat"};
// Start-up card (StartupCard).
inline constexpr Name loadcard{"loadcard"};
inline constexpr Name Loading{"Loading"};
inline constexpr Name Prog{"Prog"};
inline constexpr Name gcnt1{"gcnt1"};  // "Games in database"
inline constexpr Name gcnt2{"gcnt2"};  // the count
inline constexpr Name Loadstate{"Loadstate"};
// Viewers (Viewers).
inline constexpr Name whatsnew{"whatsnew"};
inline constexpr Name Walkbox{"Walkbox"};
inline constexpr Name Mapdisp{"Mapdisp"};
// The map viewer's zoom strip (MapView).
inline constexpr Name mapZoomOut{"MapZoomOut"};
inline constexpr Name mapZoomIn{"MapZoomIn"};
inline constexpr Name mapZoomActual{"MapZoomActual"};  // "100 %"
inline constexpr Name mapZoomFit{"MapZoomFit"};        // the whole map
inline constexpr Name mapZoomLevel{"MapZoomLevel"};    // the zoom shown, "35 %"
inline constexpr Name QuitHelp{"QuitHelp"};
}  // namespace mainWindow

// FullScreenStage: the scene the main window is drawn on in full screen.
namespace fullScreen {
inline constexpr Name window{"FullScreenStage"};
}  // namespace fullScreen

// AboutBox.
namespace aboutBox {
inline constexpr Name window{"aboutfrm"};
inline constexpr Name titleImage{"Image1"};
inline constexpr Name versionLabel{"Label1"};
inline constexpr Name introductionLabel{"Label2"};
inline constexpr Name firstCreditLabel{"Label3"};
inline constexpr Name secondCreditLabel{"Label4"};
inline constexpr Name guideLink{"Label5"};
inline constexpr Name okButton{"SSCommand1"};
}  // namespace aboutBox

// EmulatorSetupWindow.
namespace emulatorSetup {
inline constexpr Name window{"Setemfrm"};
inline constexpr Name Titlelab{"Titlelab"};
inline constexpr Name SSTabList{"SSTabList"};
inline constexpr Name SSTab1{"SSTab1"};
inline constexpr Name RowCaption{"RowCaption"};  // the caption over each emulator row
// "SNES" tab: the registered emulators.
inline constexpr Name SnesBox{"SnesBox"};
inline constexpr Name SnesDefbox{"SnesDefbox"};
inline constexpr Name EmnameLab{"EmnameLab"};
inline constexpr Name Snesnamebox{"Snesnamebox"};
inline constexpr Name Snesfndat{"Snesfndat"};
inline constexpr Name SnesFormBox{"SnesFormBox"};
inline constexpr Name Snesargbox{"Snesargbox"};
inline constexpr Name AddEm{"AddEm"};
inline constexpr Name SaveEm{"SaveEm"};
inline constexpr Name RemoveEm{"RemoveEm"};
inline constexpr Name emulatorOptionsButton{"SSCommand12"};  // no action
// Emulator rows. The screen names them from the emulator catalogue
// (emulators/Catalogue.cpp: path label, browse button, "Default" box); the
// arguments box is named after the path label, "fndat" becoming "args".
inline constexpr Name zsfndat{"zsfndat"};
inline constexpr Name zsnesBrowseButton{"Command1"};
inline constexpr Name zsCheck{"zsCheck"};
inline constexpr Name s9xfndat{"s9xfndat"};
inline constexpr Name snes9xBrowseButton{"Command3"};
inline constexpr Name s9xCheck{"s9xCheck"};
inline constexpr Name s9xwfndat{"s9xwfndat"};
inline constexpr Name snes9xWinBrowseButton{"Command2"};
inline constexpr Name s9xwCheck{"s9xwCheck"};
inline constexpr Name Nestfndat{"Nestfndat"};
inline constexpr Name nesticleBrowseButton{"Command8"};
inline constexpr Name Nestcheck{"Nestcheck"};
inline constexpr Name Nest95fndat{"Nest95fndat"};
inline constexpr Name nesticle95BrowseButton{"Command9"};
inline constexpr Name Nest95check{"Nest95check"};
inline constexpr Name Ntenfndat{"Ntenfndat"};
inline constexpr Name nestenBrowseButton{"Command10"};
inline constexpr Name Ntencheck{"Ntencheck"};
inline constexpr Name Hlefndat{"Hlefndat"};
inline constexpr Name ultraHleBrowseButton{"Command4"};
inline constexpr Name Hlecheck{"Hlecheck"};
inline constexpr Name Cornfndat{"Cornfndat"};
inline constexpr Name cornBrowseButton{"Command5"};
inline constexpr Name Corncheck{"Corncheck"};
inline constexpr Name nemu64fndat{"nemu64fndat"};
inline constexpr Name nemu64BrowseButton{"Command6"};
inline constexpr Name nemu64check{"nemu64check"};
inline constexpr Name Trwfndat{"Trwfndat"};
inline constexpr Name trwinBrowseButton{"Command7"};
inline constexpr Name Trwcheck{"Trwcheck"};
inline constexpr Name Dboyfndat{"Dboyfndat"};
inline constexpr Name dboyBrowseButton{"Command11"};
inline constexpr Name Dboycheck{"Dboycheck"};
inline constexpr Name Gb98fndat{"Gb98fndat"};
inline constexpr Name gameboy98BrowseButton{"Command12"};
inline constexpr Name Gb98check{"Gb98check"};
inline constexpr Name Smyfndat{"Smyfndat"};
inline constexpr Name smygbBrowseButton{"Command13"};
inline constexpr Name Smycheck{"Smycheck"};
inline constexpr Name Vboyfndat{"Vboyfndat"};
inline constexpr Name visualBoyBrowseButton{"Command14"};
inline constexpr Name Vboycheck{"Vboycheck"};
inline constexpr Name Gensfndat{"Gensfndat"};
inline constexpr Name gensBrowseButton{"Command18"};
inline constexpr Name GensCheck{"GensCheck"};
inline constexpr Name Dgenfndat{"Dgenfndat"};
inline constexpr Name dgenBrowseButton{"Command19"};
inline constexpr Name DgenCheck{"DgenCheck"};
inline constexpr Name Genecfndat{"Genecfndat"};
inline constexpr Name genecystBrowseButton{"Command20"};
inline constexpr Name GenecCheck{"GenecCheck"};
inline constexpr Name Kgenfndat{"Kgenfndat"};
inline constexpr Name kgenBrowseButton{"Command21"};
inline constexpr Name KgenCheck{"KgenCheck"};
// The arguments box of the row with this path label.
inline QString rowArguments(Name pathLabel) {
  QString name = pathLabel;
  return name.replace(QLatin1StringView("fndat"), QLatin1StringView("args"));
}
// Ready rows of the catalogue's presets, named from the preset's id.
inline QString presetPath(Name id) { return QString(id).append(QLatin1StringView("fndat")); }
inline QString presetCheck(Name id) { return QString(id).append(QLatin1StringView("check")); }
inline QString presetArguments(Name id) { return QString(id).append(QLatin1StringView("args")); }
// The note under an arguments box while it holds a refused template.
inline QString argumentsNote(const QString& argumentsBox) { return argumentsBox + QLatin1StringView("note"); }
// The line beside the buttons that says when changes are saved.
inline constexpr Name savingNote{"SavingNote"};
// "Master System" tab: rows without a function.
inline constexpr Name mekaDefaultCheck{"Check1"};
inline constexpr Name brsmsDefaultCheck{"Check2"};
inline constexpr Name massageDefaultCheck{"Check3"};
inline constexpr Name mekaBrowseButton{"Command15"};
inline constexpr Name brsmsBrowseButton{"Command16"};
inline constexpr Name massageBrowseButton{"Command17"};
// "Scan" tab: the system buttons (only "Arcade" acts: it shows the arcade
// find buttons, whose names come from the catalogue too).
inline constexpr Name snesSystemButton{"SSCommand1"};
inline constexpr Name arcadeSystemButton{"SSCommand2"};
inline constexpr Name nesSystemButton{"SSCommand3"};
inline constexpr Name gameboySystemButton{"SSCommand4"};
inline constexpr Name masterSystemButton{"SSCommand5"};
inline constexpr Name megadriveSystemButton{"SSCommand6"};
inline constexpr Name amigaSystemButton{"SSCommand7"};
inline constexpr Name pcEngineSystemButton{"SSCommand8"};
inline constexpr Name c64SystemButton{"SSCommand9"};
inline constexpr Name n64SystemButton{"SSCommand10"};
inline constexpr Name neoGeoPocketSystemButton{"SSCommand11"};
inline constexpr Name Mamefind{"Mamefind"};
inline constexpr Name Mame32Find{"Mame32Find"};
inline constexpr Name Callusfind{"Callusfind"};
inline constexpr Name Callus95Find{"Callus95Find"};
inline constexpr Name RaineFind{"RaineFind"};
inline constexpr Name Raine32find{"Raine32find"};
inline constexpr Name Nebulafind{"Nebulafind"};
inline constexpr Name ZsnesFind{"ZsnesFind"};
inline constexpr Name ZsnesWFind{"ZsnesWFind"};
inline constexpr Name Snes9xFind{"Snes9xFind"};
// The hand-over to the scan window: executable, key and section.
inline constexpr Name Emfind{"Emfind"};
inline constexpr Name Emtype{"Emtype"};
inline constexpr Name Emcat{"Emcat"};
// Under the tabs.
inline constexpr Name Applybut{"Applybut"};  // "OK"
inline constexpr Name Opbut{"Opbut"};
inline constexpr Name applyButton{"SSCommand13"};   // "Apply": saves typed arguments
inline constexpr Name cancelButton{"SSCommand14"};  // "Cancel": closes without them
}  // namespace emulatorSetup

// AddEmulatorDialog.
namespace addEmulator {
inline constexpr Name window{"Addform"};
inline constexpr Name Addname{"Addname"};
inline constexpr Name Addloc{"Addloc"};
inline constexpr Name AddFormBox{"AddFormBox"};
inline constexpr Name Addargs{"Addargs"};
inline constexpr Name browseButton{"Command1"};
inline constexpr Name okButton{"SSCommand1"};
inline constexpr Name cancelButton{"SSCommand2"};
}  // namespace addEmulator

// EmulatorScanWindow.
namespace emulatorScan {
inline constexpr Name window{"Findem"};
inline constexpr Name searchingem{"searchingem"};
inline constexpr Name findmame{"findmame"};  // "Find Emulator"
inline constexpr Name List2{"List2"};
inline constexpr Name Savebut{"Savebut"};
inline constexpr Name cancelButton{"SSCommand2"};
inline constexpr Name Searchprog{"Searchprog"};
inline constexpr Name Progresslab{"Progresslab"};
inline constexpr Name fileCountBox{"Text5"};   // hidden: "<n> Files found in <m> Directories"
inline constexpr Name folderSizeBox{"Text6"};  // hidden: "Size of files found under ..."
}  // namespace emulatorScan

// OptionsDialog.
namespace optionsDialog {
inline constexpr Name window{"Opform"};
inline constexpr Name skinname{"skinname"};
inline constexpr Name Skinauthor{"Skinauthor"};
inline constexpr Name Skindate{"Skindate"};
inline constexpr Name skinfndat{"skinfndat"};
inline constexpr Name skinBrowseButton{"SSCommand1"};
inline constexpr Name editSkinButton{"SSCommand5"};
inline constexpr Name startupfndat{"startupfndat"};
inline constexpr Name startupSoundBrowseButton{"SSCommand2"};  // no action
inline constexpr Name FScheck{"FScheck"};
inline constexpr Name RomDirfndat{"RomDirfndat"};
inline constexpr Name romFolderButton{"Command1"};
inline constexpr Name Picdirfndat{"Picdirfndat"};
inline constexpr Name pictureFolderButton{"Command2"};
inline constexpr Name MusDirfndat{"MusDirfndat"};
inline constexpr Name musicFolderButton{"Command3"};
inline constexpr Name EmdirfnDat{"EmdirfnDat"};
inline constexpr Name emulatorFolderButton{"Command4"};
inline constexpr Name backupButton{"SSCommand6"};
inline constexpr Name okButton{"SSCommand3"};
inline constexpr Name cancelButton{"SSCommand4"};
inline constexpr Name Picture1{"Picture1"};  // the chosen skin's preview
}  // namespace optionsDialog

// SkinEditor and its preview (SkinPreview).
namespace skinEditor {
inline constexpr Name window{"Skincreate"};
inline constexpr Name Colourbox{"Colourbox"};
inline constexpr Name Picbox{"Picbox"};
inline constexpr Name Colorchange{"Colorchange"};
inline constexpr Name Colourreset{"Colourreset"};
inline constexpr Name Desktopbox{"Desktopbox"};
inline constexpr Name Colourval{"Colourval"};
inline constexpr Name Picchange{"Picchange"};
inline constexpr Name Picreset{"Picreset"};
inline constexpr Name Picnone{"Picnone"};
inline constexpr Name Picval{"Picval"};
inline constexpr Name Namedat{"Namedat"};
inline constexpr Name Authordat{"Authordat"};
inline constexpr Name saveButton{"SSCommand1"};
inline constexpr Name cancelButton{"SSCommand2"};
inline constexpr Name hintLabel{"Label4"};
inline constexpr Name picturesHeading{"Label1"};
inline constexpr Name coloursHeading{"Label6"};
inline constexpr Name Preview{"Preview"};
}  // namespace skinEditor

namespace skinPreview {
inline constexpr Name window{"Skinpreview"};
}  // namespace skinPreview

// MaintenanceMenu.
namespace maintenanceMenu {
inline constexpr Name window{"gamemt"};
inline constexpr Name headingLabel{"Label1"};
inline constexpr Name addbut{"addbut"};
inline constexpr Name addLabel{"Label2"};
inline constexpr Name deleteButton{"SSCommand1"};
inline constexpr Name deleteLabel{"Label3"};
inline constexpr Name sortButton{"SSCommand2"};
inline constexpr Name sortLabel{"Label4"};
inline constexpr Name doneButton{"SSCommand3"};
inline constexpr Name Importbut{"Importbut"};
inline constexpr Name Importlab{"Importlab"};
inline constexpr Name Collectionbut{"Collectionbut"};
inline constexpr Name Collectionlab{"Collectionlab"};
}  // namespace maintenanceMenu

// AddGameDialog. The dialog and its name box share the name "gameprompt".
namespace addGame {
inline constexpr Name window{"gameprompt"};
inline constexpr Name gameprompt{"gameprompt"};
inline constexpr Name headingLabel{"Label1"};
// The captions of the boxes: "lblLabels0" .. "lblLabels8".
inline QString lblLabels(int index) { return QStringLiteral("lblLabels%1").arg(index); }
inline constexpr Name formatbox{"formatbox"};
inline constexpr Name Arcadebox{"Arcadebox"};
inline constexpr Name Pathbox{"Pathbox"};
inline constexpr Name Pathbut{"Pathbut"};
inline constexpr Name titlebox{"titlebox"};
inline constexpr Name titlebut{"titlebut"};
inline constexpr Name ingamebox{"ingamebox"};
inline constexpr Name ingamebut{"ingamebut"};
inline constexpr Name musicbox{"musicbox"};
inline constexpr Name musicbut{"musicbut"};
inline constexpr Name descbox{"descbox"};
inline constexpr Name Walk{"Walk"};
inline constexpr Name walkthroughButton{"SSCommand1"};
inline constexpr Name Mapbox{"Mapbox"};
inline constexpr Name mapButton{"SSCommand2"};
inline constexpr Name cmdOK{"cmdOK"};
inline constexpr Name cmdCancel{"cmdCancel"};
}  // namespace addGame

// DeleteGamesWindow.
namespace deleteGames {
inline constexpr Name window{"Deletefrm"};
inline constexpr Name headingLabel{"Label1"};
inline constexpr Name headingShadowLabel{"Label4"};
inline constexpr Name instructionsLabel{"Label2"};
inline constexpr Name warningLabel{"Label3"};
inline constexpr Name Deletebox{"Deletebox"};
inline constexpr Name deleteButton{"SSCommand1"};
inline constexpr Name OKbut{"OKbut"};
inline constexpr Name logView{"Text1"};
inline constexpr Name Prog{"Prog"};
}  // namespace deleteGames

// SortProgressWindow.
namespace sortProgress {
inline constexpr Name window{"Sortfrm"};
inline constexpr Name stateLabel{"Label"};
inline constexpr Name logView{"Text1"};
inline constexpr Name Prog{"Prog"};
inline constexpr Name OKbut{"OKbut"};
}  // namespace sortProgress

// ImportFolderDialog.
namespace importFolder {
inline constexpr Name window{"Importfrm"};
inline constexpr Name Folderbox{"Folderbox"};
inline constexpr Name Folderbut{"Folderbut"};
inline constexpr Name formatbox{"formatbox"};
inline constexpr Name Arcadebox{"Arcadebox"};
inline constexpr Name Importbut{"Importbut"};
inline constexpr Name Cancelbut{"Cancelbut"};
inline constexpr Name Prog{"Prog"};
inline constexpr Name Statelab{"Statelab"};
}  // namespace importFolder

// ImportCollectionDialog.
namespace importCollection {
inline constexpr Name window{"Collectionfrm"};
inline constexpr Name Folderbox{"Folderbox"};
inline constexpr Name Folderbut{"Folderbut"};
inline constexpr Name Readbut{"Readbut"};
inline constexpr Name Previewbox{"Previewbox"};
inline constexpr Name Problemsbox{"Problemsbox"};
inline constexpr Name Arcadelab{"Arcadelab"};
inline constexpr Name Arcadebox{"Arcadebox"};
inline constexpr Name Prog{"Prog"};
inline constexpr Name Statelab{"Statelab"};
inline constexpr Name Importbut{"Importbut"};
inline constexpr Name Cancelbut{"Cancelbut"};
}  // namespace importCollection

// UserGuideWindow: the user guide, read in a window of the program's own.
namespace userGuide {
inline constexpr Name window{"helpfrm"};
inline constexpr Name text{"helptext"};          // the guide
inline constexpr Name findBox{"helpfind"};       // "Find in the guide"
inline constexpr Name findNext{"helpnext"};      // "Next"
inline constexpr Name findPrevious{"helpprev"};  // "Previous"
inline constexpr Name findState{"helpfound"};    // "Not found", or nothing
inline constexpr Name contentsButton{"helpcontents"};
inline constexpr Name backButton{"helpback"};
inline constexpr Name closeButton{"helpclose"};
}  // namespace userGuide

}  // namespace vantor::controls
