// A file saved over: what was set on it is kept, a file nobody may write is
// protected from root too, and a save the disk did not take is no save.

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Aiuti.h"
#include "framework/Files.h"
#include "framework/Testing.h"

using namespace fw;
namespace seam = fw::testing;

namespace {

constexpr uid_t kNessuno = 65534;  // nobody, and nogroup, on Debian

struct stat Stato(const String& percorso) {
    struct stat st {};
    EXPECT_EQ(stat(percorso.c_str(), &st), 0) << percorso;
    return st;
}

mode_t Modo(const String& percorso) {
    return Stato(percorso).st_mode & 07777;
}

// Saves text over the file at percorso; whether the save was done.
bool Salva(const String& percorso, const String& testo) {
    auto s = FolderItem(percorso).CreateTextFile();
    if (!s) return false;
    s->Write(testo);
    return s->Close();
}

QStringList Nomi(const String& cartella) {
    return QDir(QString::fromStdString(cartella))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

std::optional<std::string> Attributo(const String& percorso, const char* nome) {
    std::string v(4096, '\0');
    ssize_t n = getxattr(percorso.c_str(), nome, v.data(), v.size());
    if (n < 0) return std::nullopt;
    v.resize(static_cast<std::size_t>(n));
    return v;
}

// An ACL as the kernel keeps it in a file's attribute: entries of tag,
// permissions and id, in the kernel's order.
constexpr unsigned kUtenteProprietario = 0x01, kUtente = 0x02, kGruppoProprietario = 0x04,
                   kMaschera = 0x10, kAltri = 0x20;
constexpr unsigned kNessunId = 0xFFFFFFFFu;
std::string Acl(std::initializer_list<std::array<unsigned, 3>> voci) {
    std::string b("\x02\x00\x00\x00", 4);
    auto metti = [&b](unsigned v, int byte) {
        for (int i = 0; i < byte; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    for (const auto& [tag, permessi, id] : voci) {
        metti(tag, 2);
        metti(permessi, 2);
        metti(id, 4);
    }
    return b;
}

// Sets an attribute on a file or folder; false, with the reason printed, where
// the file system of the test folder has no such attributes.
bool Imposta(const String& percorso, const char* nome, const std::string& valore,
             const char* riga) {
    if (setxattr(percorso.c_str(), nome, valore.data(), valore.size(), 0) == 0) return true;
    EXPECT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << nome << ": " << errno;
    std::printf("row \"%s\" skipped: the test folder's file system keeps no %s (errno %d)\n", riga,
                nome, errno);
    return false;
}

bool Root() {
    return geteuid() == 0;
}

// The n-th group (from 0) the process is not in, nor nobody: a file of that
// group is one whose group a saver acting as nobody cannot keep.
gid_t GruppoEstraneo(int n) {
    std::vector<gid_t> gruppi(static_cast<std::size_t>(getgroups(0, nullptr)) + 1);
    gruppi.resize(
        static_cast<std::size_t>(getgroups(static_cast<int>(gruppi.size()), gruppi.data())));
    for (gid_t g = 100; g < 5000; ++g) {
        if (g == getegid() || g == kNessuno) continue;
        if (std::find(gruppi.begin(), gruppi.end(), g) != gruppi.end()) continue;
        if (n-- == 0) return g;
    }
    return 5000;
}

// Root acting on files as nobody, who is in no group but nogroup: the files it
// makes are nobody's, and it may set no owner and no other group.
class ComeNessuno {
  public:
    ComeNessuno() {
        setfsgid(kNessuno);
        setfsuid(kNessuno);
    }
    ~ComeNessuno() {
        setfsuid(0);
        setfsgid(0);
    }
    ComeNessuno(const ComeNessuno&) = delete;
    ComeNessuno& operator=(const ComeNessuno&) = delete;
};

}  // namespace

// A file whose mode lets nobody write it is refused to root as to anyone, and
// left as it was, bytes and mode; one with a write bit is saved.
TEST(Salvataggio, FileSenzaPermessoDiScritturaProtettoPerChiunque) {
    prova::Cartella c;
    struct Caso {
        mode_t modo;
        bool tramiteCollegamento;
    };
    for (const Caso& caso :
         {Caso{0444, false}, Caso{0400, false}, Caso{0555, false}, Caso{0440, true}}) {
        SCOPED_TRACE(caso.modo);
        const String vero = c.File("protetto.txt");
        c.Scrivi("protetto.txt", "vecchio");
        ASSERT_EQ(chmod(vero.c_str(), caso.modo), 0);
        String nome = vero;
        if (caso.tramiteCollegamento) {
            nome = c.File("collegamento");
            ASSERT_EQ(symlink("protetto.txt", nome.c_str()), 0);
        }
        FolderItem f(nome);
        EXPECT_TRUE(f.Locked());
        EXPECT_EQ(f.CreateTextFile(), nullptr);
        EXPECT_EQ(f.LastError(), FileError::Locked);
        EXPECT_EQ(c.Leggi("protetto.txt"), "vecchio");
        EXPECT_EQ(Modo(vero), caso.modo);
        chmod(vero.c_str(), 0600);
        unlink(vero.c_str());
        unlink(c.File("collegamento").c_str());
    }
    // A write bit for anyone is enough for the file's owner: it may give itself more.
    for (mode_t modo : {0200, 0644, 0602}) {
        SCOPED_TRACE(modo);
        c.Scrivi("scrivibile.txt", "vecchio");
        ASSERT_EQ(chmod(c.File("scrivibile.txt").c_str(), modo), 0);
        EXPECT_FALSE(FolderItem(c.File("scrivibile.txt")).Locked());
        EXPECT_TRUE(Salva(c.File("scrivibile.txt"), "nuovo"));
        EXPECT_EQ(Modo(c.File("scrivibile.txt")), modo);
        chmod(c.File("scrivibile.txt").c_str(), 0600);
        EXPECT_EQ(c.Leggi("scrivibile.txt"), "nuovo");
    }
}

// The saved file carries the old one's permission bits, owner, group, ACL and
// attributes; a link stays a link.
TEST(Salvataggio, IlFileSalvatoTieneCioCheEraImpostato) {
    prova::Cartella c;
    const String f = c.File("f.txt");
    auto rifai = [&](mode_t modo) {
        unlink(f.c_str());
        c.Scrivi("f.txt", "vecchio");
        ASSERT_EQ(chmod(f.c_str(), modo), 0);
    };

    for (mode_t modo : {0600, 0604, 0640, 0664, 0755, 0660}) {
        SCOPED_TRACE(modo);
        rifai(modo);
        ASSERT_TRUE(Salva(f, "nuovo"));
        EXPECT_EQ(Modo(f), modo);
        EXPECT_EQ(c.Leggi("f.txt"), "nuovo");
        EXPECT_EQ(Nomi(c.Percorso()), QStringList{"f.txt"});
    }

    // Root keeps another user's owner and group.
    if (Root()) {
        rifai(0664);
        const gid_t gruppo = GruppoEstraneo(0);
        ASSERT_EQ(chown(f.c_str(), kNessuno, gruppo), 0);
        ASSERT_TRUE(Salva(f, "di nobody"));
        struct stat st = Stato(f);
        EXPECT_EQ(st.st_uid, kNessuno);
        EXPECT_EQ(st.st_gid, gruppo);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    } else {
        std::printf("row \"another user's file\" skipped: only root may own a file for another\n");
    }

    // A named user's entry in the ACL: the group bits are its mask, and the
    // owning group's own entry stays read-only.
    rifai(0640);
    const std::string acl = Acl({{kUtenteProprietario, 6, kNessunId},
                                 {kUtente, 6, kNessuno},
                                 {kGruppoProprietario, 4, kNessunId},
                                 {kMaschera, 6, kNessunId},
                                 {kAltri, 0, kNessunId}});
    if (Imposta(f, "system.posix_acl_access", acl, "ACL")) {
        ASSERT_TRUE(Salva(f, "con acl"));
        EXPECT_EQ(Attributo(f, "system.posix_acl_access"), acl);
        EXPECT_EQ(Modo(f), 0660u);
    }

    rifai(0640);
    if (Imposta(f, "user.velarix.origine", "scansione", "extended attributes")) {
        ASSERT_TRUE(Imposta(f, "user.velarix.vuoto", "", "extended attributes"));
        ASSERT_TRUE(Salva(f, "con attributi"));
        EXPECT_EQ(Attributo(f, "user.velarix.origine"), "scansione");
        EXPECT_EQ(Attributo(f, "user.velarix.vuoto"), "");
        EXPECT_EQ(Modo(f), 0640u);
    }

    // The folder's default ACL would give nobody more than the old file gave.
    const String sotto = c.File("con-acl-predefinita");
    ASSERT_EQ(mkdir(sotto.c_str(), 0700), 0);
    const String g = sotto + "/g.txt";
    ASSERT_TRUE(Salva(g, "vecchio"));
    ASSERT_EQ(chmod(g.c_str(), 0600), 0);
    if (Imposta(sotto, "system.posix_acl_default",
                Acl({{kUtenteProprietario, 7, kNessunId},
                     {kUtente, 7, kNessuno},
                     {kGruppoProprietario, 5, kNessunId},
                     {kMaschera, 7, kNessunId},
                     {kAltri, 5, kNessunId}}),
                "default ACL")) {
        ASSERT_TRUE(Salva(g, "nuovo"));
        EXPECT_EQ(Attributo(g, "system.posix_acl_access"), std::nullopt);
        EXPECT_EQ(Modo(g), 0600u);
    }

    // A link stays, and the file it names is saved; a second name of the file
    // (a hard link) keeps the old content, as with every saver that replaces.
    rifai(0640);
    ASSERT_EQ(symlink("f.txt", c.File("collegamento").c_str()), 0);
    ASSERT_EQ(link(f.c_str(), c.File("secondo-nome").c_str()), 0);
    ASSERT_TRUE(Salva(c.File("collegamento"), "tramite il collegamento"));
    struct stat st {};
    ASSERT_EQ(lstat(c.File("collegamento").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(c.Leggi("f.txt"), "tramite il collegamento");
    EXPECT_EQ(Modo(f), 0640u);
    EXPECT_EQ(c.Leggi("secondo-nome"), "vecchio");
}

// A file in a setgid folder keeps its own group, not the folder's; and a user
// who cannot keep the group gives it no more than others get.
TEST(Salvataggio, GruppoDelFileInCartellaSetgidEDiChiNonNeFaParte) {
    prova::Cartella c;
    ASSERT_EQ(chmod(c.Percorso().c_str(), 0755), 0);
    const String cartella = c.File("setgid");
    ASSERT_EQ(mkdir(cartella.c_str(), 0777), 0);
    const String f = cartella + "/f.txt";
    const gid_t cartellaG = GruppoEstraneo(0), altroG = GruppoEstraneo(1);

    if (!Root()) {
        // A user's own folder and file: the group the folder gives is theirs.
        ASSERT_EQ(chmod(cartella.c_str(), 02775), 0);
        ASSERT_TRUE(Salva(f, "vecchio"));
        ASSERT_EQ(chmod(f.c_str(), 0664), 0);
        const gid_t gruppo = Stato(f).st_gid;
        ASSERT_TRUE(Salva(f, "nuovo"));
        EXPECT_EQ(Stato(f).st_gid, gruppo);
        EXPECT_EQ(Modo(f), 0664u);
        std::printf(
            "rows \"another user's file\" skipped: only root may set files up for another\n");
        return;
    }

    ASSERT_EQ(chown(cartella.c_str(), 0, cartellaG), 0);
    ASSERT_EQ(chmod(cartella.c_str(), 02777), 0);
    {
        // Nobody must reach the folder: a test folder under root's home is out of reach.
        ComeNessuno nessuno;
        if (!Salva(cartella + "/sonda", "")) {
            std::printf("rows saved by nobody skipped: nobody cannot reach %s\n", cartella.c_str());
            return;
        }
    }
    unlink((cartella + "/sonda").c_str());
    struct Caso {
        const char* nome;
        uid_t proprietario;
        gid_t gruppo;
        mode_t modo;
        bool comeNessuno;  // saved by nobody instead of root
        uid_t proprietarioDopo;
        gid_t gruppoDopo;
        mode_t modoDopo;
    };
    const Caso casi[] = {
        // Root keeps a group other than the folder's.
        {"root, gruppo diverso da quello della cartella", kNessuno, altroG, 0664, false, kNessuno,
         altroG, 0664},
        // Nobody is not in the folder's group, but the folder gives it.
        {"nobody, gruppo della cartella", kNessuno, cartellaG, 0664, true, kNessuno, cartellaG,
         0664},
        // Nobody may not keep a group it is not in: the group gets what others get.
        {"nobody, gruppo altrui", kNessuno, altroG, 0664, true, kNessuno, cartellaG, 0644},
        // Nobody may not keep root as owner: the save goes on, nobody's.
        {"nobody, file di root", 0, cartellaG, 0666, true, kNessuno, cartellaG, 0666},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        unlink(f.c_str());
        c.Scrivi("setgid/f.txt", "vecchio");
        ASSERT_EQ(chown(f.c_str(), caso.proprietario, caso.gruppo), 0);
        ASSERT_EQ(chmod(f.c_str(), caso.modo), 0);
        bool salvato = false;
        if (caso.comeNessuno) {
            ComeNessuno nessuno;
            salvato = Salva(f, "nuovo");
        } else {
            salvato = Salva(f, "nuovo");
        }
        ASSERT_TRUE(salvato);
        struct stat st = Stato(f);
        EXPECT_EQ(st.st_uid, caso.proprietarioDopo);
        EXPECT_EQ(st.st_gid, caso.gruppoDopo);
        EXPECT_EQ(st.st_mode & 07777, caso.modoDopo);
        EXPECT_EQ(c.Leggi("setgid/f.txt"), "nuovo");
    }

    // Out of a setgid folder the file gets nobody's group: the owning group's
    // entry of an ACL gets what others get too.
    ASSERT_EQ(chmod(cartella.c_str(), 0777), 0);
    unlink(f.c_str());
    c.Scrivi("setgid/f.txt", "vecchio");
    ASSERT_EQ(chown(f.c_str(), kNessuno, altroG), 0);
    ASSERT_EQ(chmod(f.c_str(), 0640), 0);
    const auto conAcl = [](unsigned gruppo) {
        return Acl({{kUtenteProprietario, 6, kNessunId},
                    {kUtente, 6, 0},
                    {kGruppoProprietario, gruppo, kNessunId},
                    {kMaschera, 6, kNessunId},
                    {kAltri, 4, kNessunId}});
    };
    if (Imposta(f, "system.posix_acl_access", conAcl(6), "ACL saved by nobody")) {
        {
            ComeNessuno nessuno;
            ASSERT_TRUE(Salva(f, "nuovo"));
        }
        EXPECT_EQ(Stato(f).st_gid, kNessuno);
        EXPECT_EQ(Attributo(f, "system.posix_acl_access"), conAcl(4));
    }
}

// The data must be on the disk before the new file takes the old one's place;
// the folder is synced after.
TEST(Salvataggio, UnaSincronizzazioneFallitaNonEUnSalvataggio) {
    prova::Cartella c;
    c.Scrivi("f.txt", "vecchio");
    struct Caso {
        int codice;
        FileError errore;
    };
    for (const Caso& caso : {Caso{EIO, FileError::Other}, Caso{ENOSPC, FileError::NoSpace}}) {
        SCOPED_TRACE(caso.codice);
        seam::FailNextSync(caso.codice);
        auto s = FolderItem(c.File("f.txt")).CreateTextFile();
        ASSERT_NE(s, nullptr);
        s->Write("nuovo");
        EXPECT_FALSE(s->Close());
        EXPECT_EQ(s->LastError(), caso.errore);
        EXPECT_EQ(c.Leggi("f.txt"), "vecchio");
        EXPECT_EQ(Nomi(c.Percorso()), QStringList{"f.txt"});
    }

    // After the rename the new file is in place, but a save whose folder did
    // not reach the disk is not reported as done.
    seam::FailNextFolderSync(EIO);
    auto s = FolderItem(c.File("f.txt")).CreateTextFile();
    ASSERT_NE(s, nullptr);
    s->Write("nuovo");
    EXPECT_FALSE(s->Close());
    EXPECT_EQ(s->LastError(), FileError::Other);
    EXPECT_EQ(Nomi(c.Percorso()), QStringList{"f.txt"});

    // Each seam fails one save only.
    EXPECT_TRUE(Salva(c.File("f.txt"), "infine"));
    EXPECT_EQ(c.Leggi("f.txt"), "infine");
}

// A path whose bytes are not valid in the system's encoding cannot be named:
// the toolkit would give it back changed, as another folder.
TEST(Salvataggio, PercorsiCheNonSiPossonoNominare) {
    struct Caso {
        const char* byte;
        bool nominabile;
    };
    for (const Caso& caso : {Caso{"/opt/velarix", true}, Caso{"/home/utente/Velarix caffè", true},
                             Caso{"", true}, Caso{"/opt/programmi/velarix-\xE8", false},
                             Caso{"/opt/caff\xC3", false}, Caso{"/opt/\xC3\xA8\xFF/x", false}}) {
        SCOPED_TRACE(caso.byte);
        EXPECT_EQ(detail::Nameable(caso.byte), caso.nominabile);
    }

    // A preferences folder whose name cannot be named is not made under
    // another name: there are no preferences.
    prova::Cartella c;
    const QByteArray prima = qgetenv("XDG_CONFIG_HOME");
    const bool cera = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const std::string cattivo = c.Percorso() + "config-\xE8";
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(cattivo));
    seam::SetPreferencesFolder("");
    EXPECT_EQ(PreferencesFolder(), nullptr);
    if (cera) {
        qputenv("XDG_CONFIG_HOME", prima);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(Nomi(c.Percorso()), QStringList{});
}
