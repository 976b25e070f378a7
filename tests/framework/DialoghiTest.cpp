#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <optional>

#include "Aiuti.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/DialogsPrivate.h"
#include "framework/Files.h"
#include "framework/Testing.h"

using namespace fw;
namespace seam = fw::testing;

namespace {

// Swaps the suite's handler for unanswered dialogs, to watch it being called.
class GestoreInatteso {
  public:
    GestoreInatteso() {
        seam::Enable([this](const String& what) { chiamate.push_back(what); });
    }
    ~GestoreInatteso() {
        seam::Enable([](const String& what) { ADD_FAILURE() << what; });
    }
    std::vector<String> chiamate;
};

}  // namespace

TEST(Dialoghi, MsgBoxRegistraIlTesto) {
    seam::AnswerMsgBox();
    MsgBox("Memoria esaurita.");
    ASSERT_EQ(seam::Shown().size(), 1u);
    EXPECT_EQ(seam::Shown()[0].kind, seam::DialogKind::MsgBox);
    EXPECT_EQ(seam::Shown()[0].message, "Memoria esaurita.");
    EXPECT_EQ(seam::PendingAnswers(), 0u);
}

TEST(Dialoghi, MessageDialogRestituisceIlPulsanteRisposto) {
    using B = seam::Answer::Button;
    struct Caso {
        B risposta;
        int atteso;  // 0 action, 1 alternate, 2 cancel, -1 none
    };
    const Caso casi[] = {{B::Action, 0}, {B::Alternate, 1}, {B::Cancel, 2}, {B::None, -1}};
    for (const auto& c : casi) {
        seam::ClearShown();
        MessageDialog d;
        d.Icon = 1;
        d.Message = "Vuoi registrare le modifiche?";
        d.Explanation = "Altrimenti andranno perse.";
        d.ActionButton.Caption = "Registra";
        d.AlternateActionButton.Caption = "Non registrare";
        d.AlternateActionButton.Visible = true;
        d.CancelButton.Caption = "Annulla";
        d.CancelButton.Visible = true;
        seam::AnswerMessageDialog(c.risposta);
        MessageDialogButton* premuto = d.ShowModal();
        MessageDialogButton* attesi[] = {&d.ActionButton, &d.AlternateActionButton,
                                         &d.CancelButton};
        EXPECT_EQ(premuto, c.atteso < 0 ? nullptr : attesi[c.atteso]);
        ASSERT_EQ(seam::Shown().size(), 1u);
        const auto& s = seam::Shown()[0];
        EXPECT_EQ(s.message, "Vuoi registrare le modifiche?");
        EXPECT_EQ(s.explanation, "Altrimenti andranno perse.");
        EXPECT_EQ(s.icon, 1);
        EXPECT_EQ(s.buttons, (std::vector<String>{"Registra", "Non registrare", "Annulla"}));
    }
}

TEST(Dialoghi, PulsantiNascostiNonSiPossonoPremere) {
    MessageDialog d;
    d.Message = "Solo OK";
    seam::AnswerMessageDialog(seam::Answer::Button::Cancel);
    EXPECT_EQ(d.ShowModal(), nullptr);
    EXPECT_EQ(seam::Shown()[0].buttons, std::vector<String>{"OK"});
}

TEST(Dialoghi, DialogoSenzaRispostaFallisceERispondeAnnulla) {
    GestoreInatteso gestore;
    MsgBox("nessuno risponde");
    MessageDialog d;
    d.CancelButton.Visible = true;
    EXPECT_EQ(d.ShowModal(), &d.CancelButton);
    Color c = 0x123456;
    EXPECT_FALSE(SelectColor(c, "Colore"));
    EXPECT_EQ(c, 0x123456u);
    EXPECT_EQ(GetOpenFolderItem(""), nullptr);
    ASSERT_EQ(gestore.chiamate.size(), 4u);
    EXPECT_NE(gestore.chiamate[0].find("nessuno risponde"), String::npos);

    // An answer of the wrong kind is not taken by another dialog.
    gestore.chiamate.clear();
    seam::AnswerOpenFile("/tmp/x");
    MsgBox("prima");
    EXPECT_EQ(gestore.chiamate.size(), 1u);
    EXPECT_EQ(seam::PendingAnswers(), 1u);
}

TEST(Dialoghi, GetOpenFolderItemESelectColor) {
    seam::AnswerOpenFile("/tmp/sfondo.png");
    auto f = GetOpenFolderItem("");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->AbsolutePath(), "/tmp/sfondo.png");
    seam::AnswerOpenFile("");
    EXPECT_EQ(GetOpenFolderItem(""), nullptr);

    Color c = 0x000000;
    seam::AnswerSelectColor(true, 0x1309D6);
    EXPECT_TRUE(SelectColor(c, "Scegli il colore"));
    EXPECT_EQ(c, 0x1309D6u);
    EXPECT_EQ(seam::Shown().back().message, "Scegli il colore");
    seam::AnswerSelectColor(false, 0xFFFFFF);
    EXPECT_FALSE(SelectColor(c, "Scegli il colore"));
    EXPECT_EQ(c, 0x1309D6u);  // cancel leaves the colour alone
}

TEST(Applicazione, QuitRegistraIlCodiceEFinisceConIlTest) {
    EXPECT_FALSE(QuitRequested());
    Quit(3);
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(RequestedExitCode(), 3);
    EXPECT_EQ(seam::QuitCode(), 3);
    seam::Reset();
    EXPECT_FALSE(QuitRequested());
    EXPECT_EQ(seam::QuitCode(), std::nullopt);
}

TEST(Applicazione, QuitNowLanciaProgramEnded) {
    try {
        QuitNow(7);
        FAIL() << "QuitNow returned";
    } catch (const seam::ProgramEnded& e) {
        EXPECT_EQ(e.code, 7);
    }
    EXPECT_EQ(seam::QuitCode(), 7);
}

TEST(Applicazione, ShiftKeyDalSeam) {
    EXPECT_FALSE(Keyboard.ShiftKey());  // nobody holds it on the offscreen platform
    seam::HoldShift(true);
    EXPECT_TRUE(Keyboard.ShiftKey());
    seam::HoldShift(false);
    EXPECT_FALSE(Keyboard.ShiftKey());
    seam::HoldShift(true);
    seam::Reset();
    EXPECT_FALSE(Keyboard.ShiftKey());
}

// The open-file dialog starts in the program's folder, where a picture it picks
// is looked up again when the layout that names it is opened.
TEST(Dialoghi, LaSceltaDelFileParteDallaCartellaDelProgramma) {
    seam::SetProgramFolder("/percorso/del/programma");
    seam::AnswerOpenFile("");
    EXPECT_EQ(GetOpenFolderItem(""), nullptr);
    ASSERT_EQ(seam::Shown().size(), 1u);
    EXPECT_EQ(seam::Shown()[0].folder, "/percorso/del/programma/");
}

// Paths as text in a failure's report.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The toolkit's open-file dialog over a folder, with the message boxes it
// shows answered at once and their texts kept.
class SceltaFile {
  public:
    explicit SceltaFile(const prova::Cartella& c)
        : SceltaFile(QString::fromStdString(c.Percorso())) {}
    explicit SceltaFile(const QString& cartella) : dialogo(nullptr, QString(), cartella) {
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.show();
        QObject::connect(&risponditore, &QTimer::timeout, [this] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                avvisi << b->text();
                formatiPiani = formatiPiani && b->textFormat() == Qt::PlainText;
                b->accept();
            }
        });
        risponditore.start(5);
    }
    ~SceltaFile() {
        if (luoghiDellUtente) dialogo.setSidebarUrls(*luoghiDellUtente);
    }
    // The name typed as a user types it; whether "Open" can then be pressed.
    bool Digita(const QString& nome) {
        auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* pulsanti = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!campo || !pulsanti) return false;
        campo->clear();
        QTest::keyClicks(campo, nome);
        return pulsanti->button(QDialogButtonBox::Open)->isEnabled();
    }
    // The name typed, then Return; whether the dialog took it.
    bool Scrivi(const QString& nome) {
        Digita(nome);
        QTest::keyClick(dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                        Qt::Key_Return);
        return dialogo.result() == QDialog::Accepted;
    }
    String Cartella() const { return dialogo.directory().absolutePath().toStdString() + "/"; }

    // The places of the sidebar for this dialog only: the toolkit keeps them
    // in the user's settings when the dialog goes.
    void Luoghi(const QList<QUrl>& luoghi) {
        if (!luoghiDellUtente) luoghiDellUtente = dialogo.sidebarUrls();
        dialogo.setSidebarUrls(luoghi);
    }
    // The dialog in front, as the user has it.
    void Attiva() {
        dialogo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }
    // A click in the name, then the name typed.
    void Batti(const QString& nome) {
        QTest::mouseClick(dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                          Qt::LeftButton);
        Digita(nome);
    }
    // A click on a tool button above the list; whether it could be pressed.
    bool Premi(const char* pulsante) {
        auto* b = dialogo.findChild<QToolButton*>(QString::fromLatin1(pulsante));
        if (!b) ADD_FAILURE() << "no button " << pulsante;
        if (!b || !b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    // A click on the row of that address in a list of places: the sidebar, or
    // the "look in" list once open. Both keep the address in the same role.
    static void Clicca(QAbstractItemView* elenco, const QUrl& indirizzo) {
        ASSERT_NE(elenco, nullptr);
        for (int r = 0; r < elenco->model()->rowCount(); ++r) {
            const QModelIndex i = elenco->model()->index(r, 0);
            if (i.data(Qt::UserRole + 1).toUrl() != indirizzo) continue;
            // Pointed at first: an open list takes only the row under the pointer.
            QTest::mouseMove(elenco->viewport(), elenco->visualRect(i).center());
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                              elenco->visualRect(i).center());
            return;
        }
        FAIL() << "no place " << indirizzo.toString().toStdString();
    }
    void Luogo(const QUrl& indirizzo) {
        Clicca(dialogo.findChild<QListView*>(QStringLiteral("sidebar")), indirizzo);
    }
    void CercaIn(const QUrl& indirizzo) {
        auto* elenco = dialogo.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        ASSERT_NE(elenco, nullptr);
        QTest::mouseClick(elenco, Qt::LeftButton);
        Clicca(elenco->view(), indirizzo);
    }
    bool ApriAttivo() const {
        return dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Open)
            ->isEnabled();
    }
    // Return, where the focus is; whether the dialog took a file.
    bool Invio() {
        QWidget* fuoco = QApplication::focusWidget();
        if (!fuoco) ADD_FAILURE() << "no focus";
        if (!fuoco) return false;
        QTest::keyClick(fuoco, Qt::Key_Return);
        return dialogo.result() == QDialog::Accepted;
    }

    detail::FileChooser dialogo;
    QStringList avvisi;
    bool formatiPiani = true;

  private:
    QTimer risponditore;
    std::optional<QList<QUrl>> luoghiDellUtente;
};

// The process's working folder, changed for one test.
class CartellaCorrente {
  public:
    explicit CartellaCorrente(const QString& cartella) : prima_(QDir::currentPath()) {
        QDir::setCurrent(cartella);
    }
    ~CartellaCorrente() { QDir::setCurrent(prima_); }

  private:
    QString prima_;
};

}  // namespace

// A name that starts with ":" is a file of the folder shown, as any other name:
// picked when it is there, said to be missing when not, even where the toolkit
// has a resource of that name, the program's pictures or its own.
TEST(Dialoghi, LaSceltaDelFileNonDaMaiUnaRisorsa) {
    prova::Cartella c;
    c.Scrivi(":modulo.png", "x");
    c.Scrivi("normale.png", "x");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(c.File(":cartella"))));
    const QString risorse[] = {":/immagini/170.png", ":immagini/170.png",
                               ":qt-project.org/qmessagebox/images/qtlogo-64.png"};
    for (const QString& r : risorse) ASSERT_TRUE(QFileInfo(r).isFile()) << r.toStdString();

    struct Caso {
        const char* scritto;
        const char* scelto;  // "" when nothing is chosen
    };
    const Caso casi[] = {{":modulo.png", ":modulo.png"}, {"normale.png", "normale.png"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.scritto);
        EXPECT_TRUE(SceltaFile(c).Digita(k.scritto));  // "Open" can be clicked
        SceltaFile s(c);
        EXPECT_TRUE(s.Scrivi(k.scritto));
        EXPECT_EQ(s.dialogo.Chosen(), QStringList{QString::fromStdString(c.File(k.scelto))});
        EXPECT_TRUE(s.avvisi.isEmpty());
    }
    {
        // Clicked in the list: the same name in the field.
        SceltaFile s(c);
        s.dialogo.selectFile(QString::fromStdString(c.File(":modulo.png")));
        s.dialogo.accept();
        EXPECT_EQ(s.dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(s.dialogo.Chosen(), QStringList{QString::fromStdString(c.File(":modulo.png"))});
    }
    {
        // A folder of the disk is opened, the name is cleared.
        SceltaFile s(c);
        EXPECT_FALSE(s.Scrivi(":cartella"));
        EXPECT_EQ(s.Cartella(), c.File(":cartella/"));
        EXPECT_TRUE(
            s.dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
    }
    // The toolkit's own words for a missing file, with the name in its place.
    QString mancante;
    {
        SceltaFile s(c);
        EXPECT_FALSE(s.Scrivi("manca.png"));
        ASSERT_EQ(s.avvisi.size(), 1);
        mancante = s.avvisi[0];
        ASSERT_TRUE(mancante.startsWith("manca.png\n"));
    }
    for (const QString& nome : {risorse[0], risorse[1], risorse[2], QString(":qt-project.org"),
                                QString(":immagini"), QString(":manca.png")}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_FALSE(SceltaFile(c).Digita(nome));
        SceltaFile s(c);
        EXPECT_FALSE(s.Scrivi(nome));
        EXPECT_EQ(s.Cartella(), c.Percorso());
        QString atteso = mancante;
        atteso.replace(0, 9, QFileInfo(nome).fileName());
        EXPECT_EQ(s.avvisi, QStringList{atteso});
        EXPECT_TRUE(s.formatiPiani);
    }
}

// A name that starts with ":" is looked up in the folder the dialog shows when
// it is picked, checked again whenever that folder changes, the name kept; the
// view of the drives shows no folder, so it is no file there, wherever the
// program was started.
TEST(Dialoghi, IlNomeConDuePuntiSiCercaNellaCartellaMostrata) {
    // Both folders hold the name, their parent c does not; the program runs
    // in lavoro, which the dialog shows only when the user goes there.
    prova::Cartella c;
    const QString cartella = QString::fromStdString(c.Percorso());
    const QString programma = cartella + "programma", lavoro = cartella + "lavoro";
    ASSERT_TRUE(QDir().mkdir(programma));
    ASSERT_TRUE(QDir().mkdir(lavoro));
    c.Scrivi("programma/:modulo.png", "p");
    c.Scrivi("lavoro/:modulo.png", "l");
    CartellaCorrente corrente(lavoro);

    enum class Passo { Su, Indietro, Avanti, Lavoro, Computer, SuFinoAiDischi, CercaInC };
    struct Caso {
        const char* come;
        std::vector<Passo> prima, dopo;  // before and after the name is typed
        bool apri;
        const char* scelto;  // the folder whose file Return picks; "" none
        bool avviso;         // the toolkit's "not found", when Return is in the name
    };
    using P = Passo;
    const Caso casi[] = {
        {"freccia su", {}, {P::Su}, false, "", true},
        {"luogo del lato", {P::Su}, {P::Lavoro}, true, "lavoro", false},
        {"indietro", {P::Su}, {P::Indietro}, true, "programma", false},
        {"avanti", {P::Su, P::Indietro}, {P::Avanti}, false, "", true},
        {"elenco Cerca in", {}, {P::CercaInC}, false, "", false},
        {"Computer nel lato", {}, {P::Computer}, false, "", false},
        {"Computer dalla freccia", {}, {P::SuFinoAiDischi}, false, "", true},
        {"scritto nei dischi", {P::Computer}, {}, false, "", true},
        {"dai dischi a un luogo", {P::Computer}, {P::Lavoro}, true, "lavoro", false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.come);
        SceltaFile s(programma);
        s.Luoghi({QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(lavoro)});
        s.Attiva();
        const auto fai = [&](const std::vector<Passo>& passi) {
            for (Passo p : passi) {
                if (p == P::Su) s.Premi("toParentButton");
                if (p == P::Indietro) s.Premi("backButton");
                if (p == P::Avanti) s.Premi("forwardButton");
                if (p == P::Lavoro) s.Luogo(QUrl::fromLocalFile(lavoro));
                if (p == P::Computer) s.Luogo(QUrl(QStringLiteral("file:")));
                if (p == P::CercaInC) s.CercaIn(QUrl::fromLocalFile(cartella.chopped(1)));
                // Up from the root are the drives, where the arrow stops.
                while (p == P::SuFinoAiDischi && s.Premi("toParentButton")) {
                }
            }
        };
        fai(k.prima);
        s.Batti(":modulo.png");
        fai(k.dopo);
        EXPECT_EQ(s.ApriAttivo(), k.apri);
        const QString preso = s.Invio() ? s.dialogo.Chosen().join(u'\n') : QString();
        EXPECT_EQ(preso.toStdString(), *k.scelto ? c.File(k.scelto) + "/:modulo.png" : "");
        EXPECT_EQ(s.avvisi.size(), k.avviso ? 1 : 0);
        for (const QString& a : s.avvisi) EXPECT_TRUE(a.startsWith(":modulo.png\n"));
    }
}

// Names from files are shown in messages as they are: markup in them is text,
// and a picture it names is not loaded.
TEST(Dialoghi, IMessaggiMostranoIlTestoComE) {
    detail::MessageBox box(nullptr);
    const QString testo =
        "Il file del modulo grafico di sfondo <b>x</b><img "
        "src=\":qt-project.org/qmessagebox/images/qtlogo-64.png\"> non è stato "
        "trovato.";
    box.setText(testo);
    box.SetExplanation("<i>spiegazione</i>");
    int etichette = 0;
    for (auto* l : box.findChildren<QLabel*>()) {
        if (l->text() != testo && l->text() != "<i>spiegazione</i>") continue;
        ++etichette;
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
    }
    EXPECT_EQ(etichette, 2);
}
