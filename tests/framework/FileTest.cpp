#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "Aiuti.h"
#include "framework/Drawing.h"
#include "framework/Files.h"
#include "framework/Testing.h"

using namespace fw;
namespace seam = fw::testing;

namespace {

// Names in a folder, to see that a failed save leaves no stray file beside the old one.
QStringList Contenuto(const prova::Cartella& c) {
    return QDir(QString::fromStdString(c.Percorso()))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

TEST(FolderItem, NomePercorsoEsistenza) {
    prova::Cartella c;
    c.Scrivi("uno.txt", "x");
    QDir(QString::fromStdString(c.Percorso())).mkdir("sotto");

    FolderItem file(c.File("uno.txt"));
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.Directory());
    EXPECT_EQ(file.Name(), "uno.txt");
    EXPECT_EQ(file.AbsolutePath(), c.File("uno.txt"));
    EXPECT_FALSE(file.Locked());

    FolderItem cartella(c.File("sotto"));
    EXPECT_TRUE(cartella.Directory());
    EXPECT_EQ(cartella.Name(), "sotto");
    EXPECT_EQ(cartella.AbsolutePath(), c.File("sotto/"));  // a name appended names a file inside

    FolderItem assente(c.File("manca"));
    EXPECT_FALSE(assente.Exists());
    EXPECT_FALSE(assente.Locked());
    EXPECT_EQ(assente.Name(), "manca");
    EXPECT_FALSE(FolderItem("").Exists());
}

TEST(GetFolderItem, NomeNudoNellaCartellaDelProgrammaPercorsoAssolutoComEe) {
    prova::Cartella programma, altrove;
    seam::SetProgramFolder(programma.Percorso());
    EXPECT_EQ(GetFolderItem("FIp.txt", 0)->AbsolutePath(), programma.File("FIp.txt"));
    EXPECT_EQ(GetFolderItem(altrove.File("x.png"), 0)->AbsolutePath(), altrove.File("x.png"));

    // Without the seam a bare name lands beside the executable.
    seam::SetProgramFolder("");
    auto f = GetFolderItem("FIp.txt", 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(f->AbsolutePath())),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/FIp.txt"));
}

// The toolkit reads a path that starts with ":" as one of its built-in
// resources, the program's pictures and its own. Every name from a file or a
// user is a file of the file system: a bare one is in the program's folder.
TEST(GetFolderItem, UnNomeCheIniziaConDuePuntiEUnFileDellaCartellaDelProgramma) {
    prova::Cartella programma;
    seam::SetProgramFolder(programma.Percorso());
    ASSERT_TRUE(QFileInfo::exists(":/immagini/170.png"));
    ASSERT_TRUE(QFileInfo::exists(":qt-project.org"));
    for (const char* nome :
         {":", "::", ":immagini", ":immagini/170.png", ":qt-project.org", ":modulo.png"}) {
        SCOPED_TRACE(nome);
        auto f = GetFolderItem(nome, 0);
        EXPECT_EQ(f->AbsolutePath(), programma.File(nome));
        EXPECT_FALSE(f->Exists());
        EXPECT_EQ(f->OpenAsPicture(), nullptr);
        EXPECT_EQ(f->OpenAsTextFile(), nullptr);
    }
    QImage figura(3, 2, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(QString::fromStdString(programma.File(":modulo.png")), "PNG"));
    auto f = GetFolderItem(":modulo.png", 0);
    EXPECT_TRUE(f->Exists());
    EXPECT_EQ(f->Name(), ":modulo.png");
    auto p = f->OpenAsPicture();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 3);

    auto scritto = GetFolderItem(":immagini", 0);
    auto s = scritto->CreateTextFile();
    ASSERT_NE(s, nullptr);
    s->WriteLine("uno");
    ASSERT_TRUE(s->Close());
    EXPECT_EQ(programma.Leggi(":immagini"), "uno\r");
    EXPECT_EQ(scritto->OpenAsTextFile()->ReadAll(), "uno\r");
}

// A file item of a path that starts with ":", as a dialog or the environment
// may give one, is that file relative to the working folder, as any relative
// path is; so is a preferences folder of such a path.
TEST(FolderItem, UnPercorsoCheIniziaConDuePuntiNonEUnaRisorsa) {
    prova::Cartella lavoro;
    struct Ritorno {
        QString prima = QDir::currentPath();
        ~Ritorno() { QDir::setCurrent(prima); }
    } ritorno;
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(lavoro.Percorso())));
    const String qui = QDir::currentPath().toStdString() + "/";

    FolderItem risorsa(":/immagini/170.png");
    EXPECT_FALSE(risorsa.Exists());
    EXPECT_EQ(risorsa.Length(), 0);
    EXPECT_EQ(risorsa.OpenAsPicture(), nullptr);
    EXPECT_EQ(risorsa.OpenAsTextFile(), nullptr);
    EXPECT_EQ(risorsa.AbsolutePath(), qui + ":/immagini/170.png");
    FolderItem cartella(":qt-project.org");
    EXPECT_FALSE(cartella.Directory());

    FolderItem file(":nota.txt");
    auto s = file.CreateTextFile();
    ASSERT_NE(s, nullptr);
    s->Write("vero");
    ASSERT_TRUE(s->Close());
    EXPECT_EQ(lavoro.Leggi(":nota.txt"), "vero");
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.Length(), 4);
    EXPECT_EQ(file.Name(), ":nota.txt");
    EXPECT_EQ(file.AbsolutePath(), qui + ":nota.txt");

    seam::SetPreferencesFolder(":pref");
    auto pref = PreferencesFolder();
    ASSERT_NE(pref, nullptr);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(lavoro.File(":pref"))).isDir());
    EXPECT_EQ(pref->AbsolutePath(), qui + ":pref/");
}

TEST(PreferencesFolder, CartellaCreataConSeparatoreFinale) {
    prova::Cartella c;
    seam::SetPreferencesFolder(c.File("pref/nuova"));
    auto p = PreferencesFolder();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Directory());
    EXPECT_EQ(p->AbsolutePath(), c.File("pref/nuova/"));

    seam::SetPreferencesFolder("");
    auto sistema = PreferencesFolder();
    ASSERT_NE(sistema, nullptr);
    EXPECT_TRUE(sistema->Directory());
    EXPECT_EQ(sistema->AbsolutePath().back(), '/');
}

TEST(TextInputStream, ReadLineAccettaCRLFeCRLF) {
    struct Caso {
        const char* byte;
        std::vector<String> righe;
    };
    const Caso casi[] = {
        {"Arial\r10\r", {"Arial", "10"}},
        {"Arial\n10\n", {"Arial", "10"}},
        {"Arial\r\n10\r\n", {"Arial", "10"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
        {"\r", {""}},
        {"solo", {"solo"}},
        {"", {}},
    };
    for (const auto& c : casi) {
        TextInputStream s(c.byte);
        std::vector<String> lette;
        while (!s.EndOfFile()) lette.push_back(s.ReadLine());
        EXPECT_EQ(lette, c.righe) << ::testing::PrintToString(String(c.byte));
        EXPECT_EQ(s.ReadLine(), "");  // "" at the end
    }
}

// A file is read in pieces as its lines are asked for; the lines are the same
// wherever a piece ends, a CR and its LF split between two pieces included.
TEST(TextInputStream, DaFileAPezziLeStesseRighe) {
    prova::Cartella c;
    const String mega(1 << 20, 'a');
    struct Caso {
        const char* nome;
        String byte;
        std::vector<String> righe;
    };
    const Caso casi[] = {
        {"corto", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"CR LF a cavallo",
         String((1 << 20) - 1, 'a') + "\r\nb",
         {String((1 << 20) - 1, 'a'), "b"}},
        {"CR a cavallo",
         String((1 << 20) - 1, 'a') + "\r\rb",
         {String((1 << 20) - 1, 'a'), "", "b"}},
        {"riga di tre mega", "x\r" + mega + mega + mega + "\ry", {"x", mega + mega + mega, "y"}},
        {"vuoto", "", {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        c.Scrivi("f", caso.byte);
        auto s = FolderItem(c.File("f")).OpenAsTextFile();
        ASSERT_NE(s, nullptr);
        std::vector<String> lette;
        while (!s->EndOfFile()) lette.push_back(s->ReadLine());
        EXPECT_TRUE(lette == caso.righe);
        EXPECT_FALSE(s->ReadError());
    }

    // At most so many bytes of a line are kept, cut between characters; the
    // rest of it is passed over, and the next line follows.
    c.Scrivi("f", "abc\r" + mega + "é" + mega + "\rfine\r");
    auto s = FolderItem(c.File("f")).OpenAsTextFile();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ReadLine(2), "ab");
    EXPECT_EQ(s->ReadLine((1 << 20) + 1), mega);  // half of "é" is no character
    EXPECT_EQ(s->ReadLine(10), "fine");
    EXPECT_TRUE(s->EndOfFile());
    TextInputStream m("\x88\x88\x88\r");
    m.Encoding = TextEncoding::MacRoman;
    EXPECT_EQ(m.ReadLine(2), "àà");  // a byte a character

    // Read takes so many bytes, across pieces.
    c.Scrivi("f", "12" + mega + "345");
    auto r = FolderItem(c.File("f")).OpenAsTextFile();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Read(2), "12");
    EXPECT_EQ(r->Read(1 << 20), mega);
    EXPECT_EQ(r->Read(10), "345");
    EXPECT_EQ(r->Read(10), "");
    EXPECT_TRUE(r->EndOfFile());
}

TEST(TextInputStream, ReadAllDaLetturaInCorsoECodificaMacRoman) {
    TextInputStream s("uno\rdue\rtre");
    EXPECT_EQ(s.ReadLine(), "uno");
    EXPECT_EQ(s.ReadAll(), "due\rtre");
    EXPECT_TRUE(s.EndOfFile());
    EXPECT_EQ(s.ReadAll(), "");

    TextInputStream m("citt\x88\r\xDB 5");
    m.Encoding = TextEncoding::MacRoman;
    EXPECT_EQ(m.ReadLine(), "città");
    EXPECT_EQ(m.ReadAll(), "€ 5");

    TextInputStream grezzo("citt\x88");  // the default reads the bytes as they are
    EXPECT_EQ(grezzo.ReadAll(), "citt\x88");
}

TEST(FolderItem, OpenAsTextFileSoloSuFileRegolariLeggibili) {
    prova::Cartella c;
    c.Scrivi("dati", String("a\0b\r", 4));
    auto s = FolderItem(c.File("dati")).OpenAsTextFile();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ReadAll(), String("a\0b\r", 4));

    EXPECT_EQ(FolderItem(c.File("manca")).OpenAsTextFile(), nullptr);
    EXPECT_EQ(FolderItem(c.Percorso()).OpenAsTextFile(), nullptr);
    EXPECT_EQ(FolderItem("").OpenAsTextFile(), nullptr);
    // A FIFO would block the open for ever.
    ASSERT_EQ(mkfifo(c.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(FolderItem(c.File("fifo")).OpenAsTextFile(), nullptr);
}

TEST(TextOutputStream, ScriveRigheConDelimitatoreCRESostituisceAllaChiusura) {
    prova::Cartella c;
    c.Scrivi("f.txt", "vecchio contenuto");
    auto s = FolderItem(c.File("f.txt")).CreateTextFile();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Delimiter, "\r");
    s->WriteLine("1");
    s->Write("a\tb");
    s->WriteLine("");
    s->Delimiter = "\n";
    s->WriteLine("€");
    // Until the stream is closed the old file is still whole.
    EXPECT_EQ(c.Leggi("f.txt"), "vecchio contenuto");
    EXPECT_TRUE(s->Close());
    EXPECT_EQ(c.Leggi("f.txt"), "1\ra\tb\r€\n");
    EXPECT_EQ(Contenuto(c), QStringList{"f.txt"});
    EXPECT_TRUE(s->Close());  // a second Close repeats the outcome
}

TEST(TextOutputStream, FlussoAbbandonatoSenzaCloseLasciaIlVecchioFile) {
    prova::Cartella c;
    c.Scrivi("f.txt", "vecchio");
    {
        auto s = FolderItem(c.File("f.txt")).CreateTextFile();
        ASSERT_NE(s, nullptr);
        s->Write("mezzo lavoro");
    }
    EXPECT_EQ(c.Leggi("f.txt"), "vecchio");
    EXPECT_EQ(Contenuto(c), QStringList{"f.txt"});
}

TEST(TextOutputStream, ScritturaFallitaLasciaIlVecchioFileIntero) {
    prova::Cartella c;
    c.Scrivi("f.txt", "vecchio");
    seam::FailNextWrite();
    auto s = FolderItem(c.File("f.txt")).CreateTextFile();
    ASSERT_NE(s, nullptr);
    s->WriteLine("nuovo");
    EXPECT_FALSE(s->Close());
    EXPECT_FALSE(s->Close());
    EXPECT_EQ(c.Leggi("f.txt"), "vecchio");
    EXPECT_EQ(Contenuto(c), QStringList{"f.txt"});

    // The seam fails one Close only.
    auto poi = FolderItem(c.File("f.txt")).CreateTextFile();
    ASSERT_NE(poi, nullptr);
    poi->Write("nuovo");
    EXPECT_TRUE(poi->Close());
    EXPECT_EQ(c.Leggi("f.txt"), "nuovo");
}

TEST(TextOutputStream, DiscoPienoVeroLasciaIlVecchioFileIntero) {
    // A file size limit makes the kernel refuse the write as a full disk does,
    // and it holds for root too.
    prova::Cartella c;
    c.Scrivi("f.txt", "vecchio");
    struct rlimit prima {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
    auto vecchioSegnale = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit piccolo = prima;
    piccolo.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &piccolo), 0);

    // One large write, and many short lines that only reach the limit when the
    // stream is closed.
    bool chiuso[2] = {true, true};
    bool creati[2] = {false, false};
    for (int modo = 0; modo < 2; ++modo) {
        auto s = FolderItem(c.File("f.txt")).CreateTextFile();
        creati[modo] = s != nullptr;
        if (!s) continue;
        if (modo == 0) {
            s->Write(String(100000, 'x'));
        } else {
            for (int i = 0; i < 500; ++i) s->WriteLine("una riga di testo");
        }
        chiuso[modo] = s->Close();
        // "File too large" is no full disk: the cause is not named.
        EXPECT_EQ(s->LastError(), FileError::Other) << modo;
    }
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, vecchioSegnale);

    for (int modo = 0; modo < 2; ++modo) {
        EXPECT_TRUE(creati[modo]) << modo;
        EXPECT_FALSE(chiuso[modo]) << modo;
    }
    EXPECT_EQ(c.Leggi("f.txt"), "vecchio");
    EXPECT_EQ(Contenuto(c), QStringList{"f.txt"});
}

TEST(TextOutputStream, NessunFlussoDoveIlFileNonPuoNascere) {
    prova::Cartella c;
    c.Scrivi("file", "x");
    QDir(QString::fromStdString(c.Percorso())).mkdir("cartella");
    EXPECT_EQ(FolderItem(c.File("file/dentro.txt")).CreateTextFile(), nullptr);  // parent is a file
    EXPECT_EQ(FolderItem(c.File("manca/dentro.txt")).CreateTextFile(), nullptr);
    EXPECT_EQ(FolderItem(c.File("cartella")).CreateTextFile(), nullptr);
    EXPECT_EQ(FolderItem("").CreateTextFile(), nullptr);
    // A read-only file system stops root as well.
    EXPECT_EQ(FolderItem("/proc/velarix-prova.txt").CreateTextFile(), nullptr);
    EXPECT_EQ(c.Leggi("file"), "x");
    EXPECT_TRUE(QDir(QString::fromStdString(c.File("cartella"))).exists());
}

// Why a file could not be created, as the system tells it; what stands in its
// place is left as it is.
TEST(TextOutputStream, PercheIlFileNonPuoNascere) {
    prova::Cartella c;
    c.Scrivi("file", "x");
    QDir(QString::fromStdString(c.Percorso())).mkdir("cartella");
    ASSERT_EQ(mkfifo(c.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", c.File("nulla").c_str()), 0);
    struct Caso {
        String percorso;
        FileError errore;
    };
    const Caso casi[] = {
        {c.File("cartella"), FileError::FolderInTheWay},
        {c.File("fifo"), FileError::NotAFile},
        {c.File("nulla"), FileError::NotAFile},
        {c.File("manca/dentro.txt"), FileError::NoFolder},
        {c.File("file/dentro.txt"), FileError::NoFolder},
        {"", FileError::NoFolder},
    };
    for (const auto& caso : casi) {
        FolderItem f(caso.percorso);
        EXPECT_EQ(f.CreateTextFile(), nullptr) << caso.percorso;
        EXPECT_EQ(f.LastError(), caso.errore) << caso.percorso;
    }
    struct stat st {};
    ASSERT_EQ(stat(c.File("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(lstat(c.File("nulla").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // The system's code for a create or a write that fails, through the seams.
    FolderItem f(c.File("nuovo.txt"));
    seam::FailNextCreate(EROFS);
    EXPECT_EQ(f.CreateTextFile(), nullptr);
    EXPECT_EQ(f.LastError(), FileError::ReadOnlyDisk);
    auto s = f.CreateTextFile();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(f.LastError(), FileError::None);
    seam::FailNextWrite(EDQUOT);
    EXPECT_FALSE(s->Close());
    EXPECT_EQ(s->LastError(), FileError::NoSpace);
    EXPECT_EQ(c.Leggi("nuovo.txt"), "<assente>");
}

TEST(TextOutputStream, CartellaInSolaLetturaLasciaIlVecchioFile) {
    prova::Cartella c;
    c.Scrivi("f.txt", "vecchio");
    ASSERT_EQ(chmod(c.Percorso().c_str(), 0555), 0);
    if (access(c.Percorso().c_str(), W_OK) == 0) {
        chmod(c.Percorso().c_str(), 0700);
        GTEST_SKIP() << "running as root: permission bits do not stop writes";
    }
    FolderItem f(c.File("f.txt"));
    auto s = f.CreateTextFile();
    if (s) {
        s->Write("nuovo");
        EXPECT_FALSE(s->Close());
        EXPECT_EQ(s->LastError(), FileError::NoPermission);
    } else {
        EXPECT_EQ(f.LastError(), FileError::NoPermission);
    }
    chmod(c.Percorso().c_str(), 0700);
    EXPECT_EQ(c.Leggi("f.txt"), "vecchio");
}

TEST(FolderItem, OpenAsPicture) {
    prova::Cartella c;
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(c.File("modulo.png"))));
    c.Scrivi("finto.png", "non sono un'immagine");

    auto p = FolderItem(c.File("modulo.png")).OpenAsPicture();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 7);
    EXPECT_EQ(p->Height(), 5);
    EXPECT_EQ(FolderItem(c.File("finto.png")).OpenAsPicture(), nullptr);
    EXPECT_EQ(FolderItem(c.File("manca.png")).OpenAsPicture(), nullptr);
    EXPECT_EQ(FolderItem(c.Percorso()).OpenAsPicture(), nullptr);
}

namespace {

// A scan of a form as a scanner gives it: white, with a red mark at the corner
// and a blue one far from it, 64 pixels square each.
constexpr int kSegno = 64;
// On a JPEG's 16-pixel blocks, so that its edges blur no colour.
QPoint SegnoLontano(const QImage& i) {
    return QPoint((i.width() - 200) / 16 * 16, (i.height() - 300) / 16 * 16);
}
QImage Scansione(int w, int h, QImage::Format formato) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.fillRect(0, 0, kSegno, kSegno, Qt::red);
    p.fillRect(QRect(SegnoLontano(i), QSize(kSegno, kSegno)), Qt::blue);
    p.end();
    return formato == QImage::Format_RGB32 ? i : i.convertToFormat(formato, Qt::ThresholdDither);
}

// Whether the colour is the scan's at (x, y), within what its encoding loses.
::testing::AssertionResult ComeLaScansione(Color c, const QImage& scansione, int x, int y,
                                           int tolleranza) {
    QRgb v = scansione.pixel(x, y);
    int d = std::max(
        {std::abs(Red(c) - qRed(v)), std::abs(Green(c) - qGreen(v)), std::abs(Blue(c) - qBlue(v))});
    if (d <= tolleranza) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << std::hex << c << ", the scan has " << v;
}

// The file's bytes with each chunk's checksum made anew, as PNG asks.
std::uint32_t Crc32(const QByteArray& b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : b) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}
QByteArray Grande(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (24 - 8 * i));
    return b;
}
QByteArray Pezzo(const char* tipo, const QByteArray& dati) {
    QByteArray corpo = QByteArray(tipo) + dati;
    return Grande(static_cast<std::uint32_t>(dati.size())) + corpo + Grande(Crc32(corpo));
}

// A 1-bit PNG that claims side x side pixels, its rows all white and packed
// tight: a few kilobytes that a reader trusting the header would make into
// gigabytes.
QByteArray BombaPng(std::uint32_t lato, int righe) {
    QByteArray testata = Grande(lato) + Grande(lato) + QByteArray("\x01\x00\x00\x00\x00", 5);
    QByteArray riga(1 + static_cast<int>((lato + 7) / 8), '\xFF');
    riga[0] = '\0';
    QByteArray compressi = qCompress(riga.repeated(righe), 9).mid(4);  // zlib, without Qt's length
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Pezzo("IHDR", testata) + Pezzo("IDAT", compressi) +
           Pezzo("IEND", QByteArray());
}

// A zlib stream of n zero bytes: one block of the fixed codes, a zero and then
// copies of the 258 bytes before it, 13 bits a copy. A gigabyte of one colour
// is a few megabytes, made in a moment.
QByteArray Zeri(std::uint64_t n) {
    QByteArray z("\x78\x01", 2);
    std::uint64_t bit = 0;
    int quanti = 0;
    auto metti = [&](std::uint32_t v, int lunghezza) {
        bit |= std::uint64_t{v} << quanti;
        for (quanti += lunghezza; quanti >= 8; quanti -= 8, bit >>= 8) z += static_cast<char>(bit);
    };
    // A code goes out from its first bit.
    auto codice = [&](std::uint32_t c, int lunghezza) {
        std::uint32_t v = 0;
        for (int i = 0; i < lunghezza; ++i) v |= ((c >> i) & 1u) << (lunghezza - 1 - i);
        metti(v, lunghezza);
    };
    metti(1, 1);      // the last block,
    metti(1, 2);      // of the fixed codes
    codice(0x30, 8);  // the byte 0
    std::uint64_t resto = n - 1;
    for (; resto >= 258; resto -= 258) {
        codice(0xC5, 8);  // 258 bytes
        codice(0, 5);     // from one back
    }
    for (; resto > 0; --resto) codice(0x30, 8);
    codice(0, 7);  // the end of the block
    if (quanti > 0) z += static_cast<char>(bit);
    return z + Grande(static_cast<std::uint32_t>(n % 65521) << 16 | 1u);  // its Adler-32
}

// A whole PNG of w x h black RGB pixels.
QByteArray PngNero(std::uint32_t w, std::uint32_t h) {
    QByteArray testata = Grande(w) + Grande(h) + QByteArray("\x08\x02\x00\x00\x00", 5);
    const std::uint64_t righe = std::uint64_t{h} * (1 + 3 * std::uint64_t{w});
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Pezzo("IHDR", testata) +
           Pezzo("IDAT", Zeri(righe)) + Pezzo("IEND", QByteArray());
}

// A Windows icon of one entry holding the PNG; the entry says 256 x 256, as
// its 0 x 0 does, whatever the PNG's size.
QByteArray Icona(const QByteArray& png) {
    auto piccolo = [](std::uint32_t v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
        return b;
    };
    return QByteArray("\x00\x00\x01\x00\x01\x00", 6) +          // an icon, one entry
           QByteArray("\x00\x00\x00\x00\x01\x00\x20\x00", 8) +  // 256 x 256, 32 bits
           piccolo(static_cast<std::uint32_t>(png.size())) + piccolo(6 + 16) + png;
}

QByteArray Codificata(const QImage& i, const char* tipo) {
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    i.save(&buffer, tipo);
    return b;
}

// A small JPEG whose frame header claims w x h.
QByteArray JpegCheDice(int w, int h) {
    QImage piccola(16, 16, QImage::Format_RGB32);
    piccola.fill(Qt::gray);
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    piccola.save(&buffer, "JPG");
    int sof = b.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0) return QByteArray();
    b[sof + 5] = static_cast<char>(h >> 8);
    b[sof + 6] = static_cast<char>(h);
    b[sof + 7] = static_cast<char>(w >> 8);
    b[sof + 8] = static_cast<char>(w);
    return b;
}

// An uncompressed true-colour TGA 2.0, top row first: its first bytes,
// 00 00 02 00, are those of a Windows cursor.
QByteArray Tga(const QImage& i) {
    QByteArray b(18, '\0');
    b[2] = 2;
    b[12] = static_cast<char>(i.width());
    b[13] = static_cast<char>(i.width() >> 8);
    b[14] = static_cast<char>(i.height());
    b[15] = static_cast<char>(i.height() >> 8);
    b[16] = 24;
    b[17] = 0x20;
    for (int y = 0; y < i.height(); ++y) {
        for (int x = 0; x < i.width(); ++x) {
            QRgb v = i.pixel(x, y);
            b += static_cast<char>(qBlue(v));
            b += static_cast<char>(qGreen(v));
            b += static_cast<char>(qRed(v));
        }
    }
    return b + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
}

}  // namespace

// Every picture the toolkit reads is shown, up to the layer's own limit on
// pictures, whatever the toolkit's default allocation limit (128 MB, which
// refused a 600 dpi scan): read whole, its pixel (x, y) on page pixel (x, y),
// at the screen's density too, near its corner and far from it.
TEST(FolderItem, OpenAsPictureLeggeOgniScansione) {
    // A JPEG blends the colours across a mark's edge, by a pixel or two: its
    // points are checked that far inside and outside the edges.
    struct Caso {
        const char* nome;
        int w, h;
        QImage::Format formato;
        const char* tipo;
        int tolleranza, margine;
    };
    const Caso casi[] = {
        {"sotto il vecchio limite.jpg", 4096, 8192, QImage::Format_RGB32, "JPG", 16, 3},
        {"oltre il vecchio limite.jpg", 4097, 8192, QImage::Format_RGB32, "JPG", 16, 3},
        {"A4 600 dpi.png", 4960, 7016, QImage::Format_RGB32, "PNG", 0, 0},
        {"A4 600 dpi grigio.png", 4960, 7016, QImage::Format_Grayscale8, "PNG", 0, 0},
        {"A4 600 dpi 1 bit.tif", 4960, 7016, QImage::Format_Mono, "TIFF", 0, 0},
        // Sixteen bytes a pixel as it is read, more than its size at 16 bits a
        // channel and more than the toolkit's default.
        {"virgola mobile.tif", 3000, 3000, QImage::Format_RGBX32FPx4, "TIFF", 0, 0},
    };
    prova::Cartella c;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        std::shared_ptr<Picture> p;
        {
            const QImage scansione = Scansione(k.w, k.h, k.formato);
            ASSERT_TRUE(scansione.save(QString::fromStdString(c.File(k.nome)), k.tipo));
            p = FolderItem(c.File(k.nome)).OpenAsPicture();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Width(), k.w);
            EXPECT_EQ(p->Height(), k.h);
            // Inside each mark by its edges, and outside them; relative to a
            // mark's corner.
            const int m = k.margine, dentro = kSegno - 1 - m, fuori = kSegno + m;
            const QPoint bordi[] = {{m, m}, {dentro, dentro}, {fuori, fuori}, {-1 - m, -1 - m}};
            const QPoint lontano = SegnoLontano(scansione);
            for (QPoint q : bordi) {
                for (QPoint r : {q, q + lontano}) {
                    if (r.x() < 0 || r.y() < 0) continue;
                    EXPECT_TRUE(ComeLaScansione(p->Graphics().Pixel(r.x(), r.y()), scansione, r.x(),
                                                r.y(), k.tolleranza));
                }
            }
            EXPECT_TRUE(ComeLaScansione(p->Graphics().Pixel(k.w - 1, k.h - 1), scansione, k.w - 1,
                                        k.h - 1, k.tolleranza));

            // Drawn on a picture of the screen's density: the corner whole,
            // and the part around the far mark, from 10 pixels before it.
            auto angolo = NewPicture(100, 100, 32);
            auto parte = NewPicture(100, 100, 32);
            ASSERT_TRUE(angolo && parte);
            angolo->Graphics().DrawPicture(*p, 0, 0);
            parte->Graphics().DrawPicture(*p, 0, 0, 100, 100, lontano.x() - 10, lontano.y() - 10,
                                          100, 100);
            for (QPoint q : bordi) {
                if (q.x() >= 0) {
                    EXPECT_TRUE(ComeLaScansione(angolo->Graphics().Pixel(q.x(), q.y()), scansione,
                                                q.x(), q.y(), k.tolleranza));
                }
                QPoint r = q + lontano;
                EXPECT_TRUE(ComeLaScansione(parte->Graphics().Pixel(q.x() + 10, q.y() + 10),
                                            scansione, r.x(), r.y(), k.tolleranza));
            }
        }
        p.reset();
        QFile::remove(QString::fromStdString(c.File(k.nome)));
    }
}

// A picture larger than the layer holds is refused from the size its header
// gives, before its pixels are made; a picture its content's reader does not
// read is read by its suffix's. A file that is no picture stays none.
TEST(FolderItem, OpenAsPictureRifiutaIGigantiELeggeDalSuffisso) {
    prova::Cartella c;
    QImage fila(32768, 1, QImage::Format_RGB32);
    fila.fill(Qt::white);
    ASSERT_TRUE(fila.save(QString::fromStdString(c.File("fila.png"))));
    const QByteArray bomba = BombaPng(40000, 64);
    EXPECT_LT(bomba.size(), 16 * 1024);
    c.Scrivi("bomba.png", bomba.toStdString());
    const QByteArray jpeg = JpegCheDice(65500, 65500);
    ASSERT_FALSE(jpeg.isEmpty());
    c.Scrivi("bomba.jpg", jpeg.toStdString());
    // An icon whose directory says 256 x 256 and that holds a picture of one
    // colour larger than the layer holds: a few megabytes that its reader
    // would make into a gigabyte.
    const QByteArray icona = Icona(PngNero(16385, 16385));
    EXPECT_LT(icona.size(), 6 << 20);
    c.Scrivi("gigante.ico", icona.toStdString());
    // Half of a picture: its reader fails on it, and the reader its suffix
    // names is the same one ("tif" is "tiff").
    QImage rumore(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < rumore.height(); ++y) {
        for (int x = 0; x < rumore.width(); ++x)
            rumore.setPixel(x, y, qRgb(x * 7 + y, y * 13, x ^ y));
    }
    for (const char* tipo : {"png", "tif"}) {
        const QByteArray intera = Codificata(rumore, tipo);
        ASSERT_FALSE(intera.isEmpty());
        c.Scrivi(String("troncata.") + tipo, intera.left(intera.size() / 2).toStdString());
    }
    // Each refused, with the allocation limit in megabytes of each decode:
    // none of a picture its header shows too large; the icon once, within the
    // toolkit's default; a picture once by a reader that fails on it.
    struct Rifiuto {
        const char* nome;
        std::vector<int> letture;
    };
    const Rifiuto rifiuti[] = {
        {"fila.png", {}},       {"bomba.png", {}},       {"bomba.jpg", {}},
        {"gigante.ico", {128}}, {"troncata.png", {128}}, {"troncata.tif", {1024}},
    };
    // A read's limit is its own: the program's stays as it was.
    const int limite = QImageReader::allocationLimit();
    for (const Rifiuto& r : rifiuti) {
        SCOPED_TRACE(r.nome);
        seam::Reset();
        EXPECT_EQ(FolderItem(c.File(r.nome)).OpenAsPicture(), nullptr);
        EXPECT_EQ(seam::PictureReads(), r.letture);
        EXPECT_EQ(QImageReader::allocationLimit(), limite);
    }
    // The same icon of a picture within that default is one: what refuses it
    // is its size.
    c.Scrivi("nera.ico", Icona(PngNero(1000, 1000)).toStdString());
    auto nera = FolderItem(c.File("nera.ico")).OpenAsPicture();
    ASSERT_NE(nera, nullptr);
    EXPECT_EQ(nera->Width(), 1000);
    EXPECT_EQ(nera->Graphics().Pixel(999, 999), RGB(0, 0, 0));
    // An icon of a larger picture than its directory says, within that
    // default, is shown as before, whole.
    QImage grande(1024, 1024, QImage::Format_RGB32);
    grande.fill(Qt::white);
    grande.setPixel(0, 0, qRgb(200, 0, 0));
    grande.setPixel(1023, 1023, qRgb(0, 0, 200));
    grande.setPixel(700, 300, qRgb(0, 150, 0));
    c.Scrivi("grande.ico", Icona(Codificata(grande, "png")).toStdString());
    auto g = FolderItem(c.File("grande.ico")).OpenAsPicture();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Width(), 1024);
    EXPECT_EQ(g->Height(), 1024);
    EXPECT_EQ(g->Graphics().Pixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(g->Graphics().Pixel(1023, 1023), RGB(0, 0, 200));
    EXPECT_EQ(g->Graphics().Pixel(700, 300), RGB(0, 150, 0));
    EXPECT_EQ(g->Graphics().Pixel(1, 1), RGB(255, 255, 255));

    // The same bombs within the limit are pictures: what refuses them is their size.
    c.Scrivi("piccola.png", BombaPng(1000, 1000).toStdString());
    auto piccola = FolderItem(c.File("piccola.png")).OpenAsPicture();
    ASSERT_NE(piccola, nullptr);
    EXPECT_EQ(piccola->Width(), 1000);

    QImage colori(5, 3, QImage::Format_RGB32);
    colori.fill(Qt::white);
    colori.setPixel(0, 0, qRgb(200, 0, 0));
    colori.setPixel(4, 2, qRgb(0, 0, 200));
    const QByteArray tga = Tga(colori);
    ASSERT_TRUE(tga.startsWith(QByteArray("\x00\x00\x02\x00", 4)));
    c.Scrivi("modulo.tga", tga.toStdString());
    auto p = FolderItem(c.File("modulo.tga")).OpenAsPicture();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 5);
    EXPECT_EQ(p->Height(), 3);
    EXPECT_EQ(p->Graphics().Pixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(p->Graphics().Pixel(4, 2), RGB(0, 0, 200));
    EXPECT_EQ(p->Graphics().Pixel(1, 1), RGB(255, 255, 255));

    c.Scrivi("finto.tga", "non sono un'immagine");
    EXPECT_EQ(FolderItem(c.File("finto.tga")).OpenAsPicture(), nullptr);
}

TEST(MacRoman, IlConvertitoreEsisteEFaAndataERitorno) {
    ASSERT_TRUE(QStringEncoder("macintosh").isValid());
    ASSERT_TRUE(QStringDecoder("macintosh").isValid());

    EXPECT_EQ(ToMacRoman("à"), "\x88");
    EXPECT_EQ(ToMacRoman("€"), "\xDB");
    EXPECT_EQ(FromMacRoman("\x88\xDB"), "à€");

    const String italiano = "Perché la città è più bella: 12,50 € «così» — ok\r";
    EXPECT_EQ(FromMacRoman(ToMacRoman(italiano)), italiano);
    // Every byte reads back as itself.
    String tutti;
    for (int i = 0; i < 256; ++i) tutti += static_cast<char>(i);
    EXPECT_EQ(ToMacRoman(FromMacRoman(tutti)), tutti);
}

TEST(MacRoman, CaratteriMancantiDiventanoPuntoInterrogativo) {
    EXPECT_EQ(ToMacRoman("a中b"), "a?b");
    EXPECT_EQ(ToMacRoman("x😀y"), "x?y");  // one mark for a character outside the BMP
    EXPECT_EQ(ToMacRoman("\xEF\xBF\xBD"), "?");
    EXPECT_EQ(ToMacRoman(""), "");
}
