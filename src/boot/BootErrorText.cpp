/*
 * Looks up the texts for a failed boot, and for the offer to reset the app's data, in tables
 * compiled into the program, so that finding them needs no file and no network. Each table holds
 * one row per language; RowOf picks the row and the public functions copy its texts into strings
 * that the caller owns. A language without a row gets the first one, English, so a lookup has no
 * failure result to handle. Both tables list the same 19 languages, and nothing is cached or
 * changed between calls.
 */
#include "boot/BootErrorText.h"

#include <cstddef>
#include <string_view>

namespace Marrowgate::Boot {

namespace {

// One language's texts for the error message. The views point at string literals, which live as
// long as the program, so a row owns nothing and the table can be constexpr. Rows are filled by
// position and the three texts share one type: swapping two of them still compiles and would, for
// example, put the button's text in the title.
struct ErrorRow {
    // The key of the lookup. RowOf reads it by name, so a row type handed to RowOf needs a member
    // called `language`.
    SystemLanguage language;
    std::string_view title;
    std::string_view message;
    std::string_view retryButton;
};

// One language's texts for the reset: the button that offers it, the question with its two
// answers, and the message for when it did not work. The six texts are filled by position as well,
// and a row that stops early is still valid C++: the texts left out would simply be empty.
struct ResetRow {
    SystemLanguage language;
    // The button comes first here, before the title; in ErrorRow the title follows the language
    // and the button is last. A row copied from one table to the other has to be rearranged.
    std::string_view resetButton;
    std::string_view title;
    std::string_view message;
    std::string_view cancelButton;
    std::string_view confirmButton;
    std::string_view failedMessage;
};

// English first: it is the row of every language not listed.
constexpr ErrorRow kErrorRows[] = {
    {SystemLanguage::English, "Failed to load data",
     "A problem occurred while starting the app. Please check your connection and available storage, then "
     "try again.",
     "Retry"},
    {SystemLanguage::Japanese, "データの読み込みに失敗しました",
     "アプリの初期化中に問題が発生しました。通信状態や空き容量を確認してから、もう一度お試しください。",
     "再試行"},
    {SystemLanguage::ChineseSimplified, "数据读取失败",
     "应用初始化时发生问题。请检查网络连接和可用存储空间，然后重试。", "重试"},
    {SystemLanguage::ChineseTraditional, "資料讀取失敗",
     "App 初始化時發生問題。請確認網路連線與可用儲存空間後再試一次。", "重試"},
    {SystemLanguage::Korean, "데이터를 불러오지 못했습니다",
     "앱 초기화 중 문제가 발생했습니다. 네트워크 상태와 저장 공간을 확인한 뒤 다시 시도해 주세요.",
     "다시 시도"},
    {SystemLanguage::Spanish, "No se pudieron cargar los datos",
     "Se produjo un problema al iniciar la app. Comprueba tu conexión y el espacio de almacenamiento "
     "disponible, y vuelve a intentarlo.",
     "Reintentar"},
    {SystemLanguage::Portuguese, "Falha ao carregar os dados",
     "Ocorreu um problema ao iniciar o app. Verifique sua conexão e o espaço de armazenamento disponível, "
     "depois tente novamente.",
     "Tentar novamente"},
    {SystemLanguage::French, "Échec du chargement des données",
     "Un problème est survenu lors du démarrage de l'application. Vérifiez votre connexion et l'espace de "
     "stockage disponible, puis réessayez.",
     "Réessayer"},
    {SystemLanguage::German, "Daten konnten nicht geladen werden",
     "Beim Starten der App ist ein Problem aufgetreten. Prüfe deine Verbindung und den verfügbaren "
     "Speicherplatz und versuche es erneut.",
     "Erneut versuchen"},
    {SystemLanguage::Italian, "Impossibile caricare i dati",
     "Si è verificato un problema durante l'avvio dell'app. Controlla la connessione e lo spazio di "
     "archiviazione disponibile, quindi riprova.",
     "Riprova"},
    {SystemLanguage::Dutch, "Gegevens laden mislukt",
     "Er is een probleem opgetreden tijdens het starten van de app. Controleer je verbinding en beschikbare "
     "opslagruimte en probeer het opnieuw.",
     "Opnieuw proberen"},
    {SystemLanguage::Danish, "Data kunne ikke indlæses",
     "Der opstod et problem under start af appen. Kontroller din forbindelse og ledig lagerplads, og prøv "
     "igen.",
     "Prøv igen"},
    {SystemLanguage::Polish, "Nie udało się wczytać danych",
     "Podczas uruchamiania aplikacji wystąpił problem. Sprawdź połączenie oraz dostępne miejsce i spróbuj "
     "ponownie.",
     "Spróbuj ponownie"},
    {SystemLanguage::Russian, "Не удалось загрузить данные",
     "При запуске приложения возникла проблема. Проверьте подключение и свободное место, затем повторите "
     "попытку.",
     "Повторить"},
    {SystemLanguage::Turkish, "Veriler yüklenemedi",
     "Uygulama başlatılırken bir sorun oluştu. Bağlantınızı ve kullanılabilir depolama alanını kontrol edip "
     "tekrar deneyin.",
     "Tekrar dene"},
    {SystemLanguage::Thai, "โหลดข้อมูลไม่สำเร็จ",
     "เกิดปัญหาระหว่างเริ่มต้นแอป โปรดตรวจสอบการเชื่อมต่อและพื้นที่ว่างในอุปกรณ์ แล้วลองอีกครั้ง", "ลองอีกครั้ง"},
    {SystemLanguage::Vietnamese, "Không tải được dữ liệu",
     "Đã xảy ra sự cố khi khởi động ứng dụng. Vui lòng kiểm tra kết nối và dung lượng trống, sau đó thử lại.",
     "Thử lại"},
    {SystemLanguage::Indonesian, "Gagal memuat data",
     "Terjadi masalah saat memulai aplikasi. Periksa koneksi dan ruang penyimpanan yang tersedia, lalu coba "
     "lagi.",
     "Coba lagi"},
    {SystemLanguage::Hindi, "डेटा लोड नहीं हो सका",
     "ऐप शुरू करते समय समस्या हुई। कृपया अपना कनेक्शन और उपलब्ध स्टोरेज जांचें, फिर दोबारा कोशिश करें।", "फिर कोशिश करें"},
};

// English leads here too, because RowOf answers rows[0] for a language without a row. The order of
// the others does not affect the result; it is the same as in kErrorRows, which makes a missing
// language easy to spot. A language added to only one table would show its own text there and
// English from the other. Literals split over several lines are joined with nothing between them,
// so a space has to stand inside the quotes, as after "This cannot be undone."; the Japanese
// message breaks in the middle of a word and has none.
constexpr ResetRow kResetRows[] = {
    {SystemLanguage::English, "Reset data and restart", "Reset app data?",
     "All events and settings stored in this app will be deleted before restarting. This cannot be undone. "
     "Device calendars and cloud backups will not be deleted.",
     "Cancel", "Delete and restart",
     "Could not reset data. Check your available storage and device, then try again."},
    {SystemLanguage::Japanese, "データをリセットして再起動", "データをリセットしますか？",
     "このアプリ内に保存された予定や設定をすべて削除して再起動します。この操作は元に戻せません。端末のカレン"
     "ダーやクラウドのバックアップは削除されません。",
     "キャンセル", "削除して再起動",
     "データのリセットに失敗しました。空き容量や端末の状態を確認して、もう一度お試しください。"},
    {SystemLanguage::ChineseSimplified, "重置数据并重启", "重置应用数据？",
     "此应用中保存的所有日程和设置都将被删除。此操作无法撤销。设备日历和云端备份不会被删除。", "取消",
     "删除并重启", "无法重置数据。请检查设备状态和可用存储空间，然后重试。"},
    {SystemLanguage::ChineseTraditional, "重設資料並重新啟動", "重設 App 資料？",
     "此 App 中儲存的所有行程和設定都將被刪除。此操作無法復原。裝置行事曆和雲端備份不會被刪除。", "取消",
     "刪除並重新啟動", "無法重設資料。請確認裝置狀態與可用儲存空間，然後重試。"},
    {SystemLanguage::Korean, "데이터 초기화 후 재시작", "데이터를 초기화할까요?",
     "이 앱에 저장된 모든 일정과 설정이 삭제됩니다. 이 작업은 되돌릴 수 없습니다. 기기의 캘린더와 클라우드 "
     "백업은 삭제되지 않습니다.",
     "취소", "삭제 후 재시작",
     "데이터 초기화에 실패했습니다. 기기 상태와 저장 공간을 확인한 뒤 다시 시도해 주세요."},
    {SystemLanguage::Spanish, "Restablecer datos y reiniciar", "¿Restablecer los datos?",
     "Se eliminarán todos los eventos y ajustes guardados en esta app. Esta acción no se puede deshacer. Se "
     "conservarán los calendarios del dispositivo y las copias en la nube.",
     "Cancelar", "Eliminar y reiniciar",
     "No se pudieron restablecer los datos. Comprueba el dispositivo y el espacio disponible e inténtalo de "
     "nuevo."},
    {SystemLanguage::Portuguese, "Redefinir dados e reiniciar", "Redefinir os dados?",
     "Todos os eventos e ajustes salvos neste app serão excluídos. Esta ação não pode ser desfeita. Os "
     "calendários do dispositivo e backups na nuvem serão mantidos.",
     "Cancelar", "Excluir e reiniciar",
     "Não foi possível redefinir os dados. Verifique o dispositivo e o espaço disponível e tente novamente."},
    {SystemLanguage::French, "Réinitialiser et redémarrer", "Réinitialiser les données ?",
     "Tous les événements et réglages enregistrés dans cette application seront supprimés. Cette action est "
     "irréversible. Les calendriers de l’appareil et les sauvegardes cloud seront conservés.",
     "Annuler", "Supprimer et redémarrer",
     "Échec de la réinitialisation. Vérifiez votre appareil et l’espace disponible, puis réessayez."},
    {SystemLanguage::German, "Daten löschen und neu starten", "App-Daten löschen?",
     "Alle in dieser App gespeicherten Termine und Einstellungen werden unwiderruflich gelöscht. "
     "Gerätekalender und Cloud-Backups bleiben erhalten.",
     "Abbrechen", "Löschen und neu starten",
     "Daten konnten nicht gelöscht werden. Prüfe dein Gerät und den freien Speicher und versuche es erneut."},
    {SystemLanguage::Italian, "Reimposta dati e riavvia", "Reimpostare i dati?",
     "Tutti gli eventi e le impostazioni salvati in questa app verranno eliminati. L’operazione è "
     "irreversibile. I calendari del dispositivo e i backup cloud saranno conservati.",
     "Annulla", "Elimina e riavvia",
     "Impossibile reimpostare i dati. Controlla il dispositivo e lo spazio disponibile e riprova."},
    {SystemLanguage::Dutch, "Gegevens wissen en herstarten", "Appgegevens wissen?",
     "Alle afspraken en instellingen in deze app worden verwijderd. Dit kan niet ongedaan worden gemaakt. "
     "Agenda’s op het apparaat en cloudback-ups blijven behouden.",
     "Annuleren", "Wissen en herstarten",
     "Wissen is mislukt. Controleer je apparaat en vrije opslagruimte en probeer opnieuw."},
    {SystemLanguage::Danish, "Nulstil data og genstart", "Nulstil appdata?",
     "Alle aftaler og indstillinger gemt i appen slettes. Dette kan ikke fortrydes. Enhedens kalendere og "
     "sikkerhedskopier i skyen slettes ikke.",
     "Annuller", "Slet og genstart",
     "Data kunne ikke nulstilles. Kontrollér enheden og ledig lagerplads, og prøv igen."},
    {SystemLanguage::Polish, "Usuń dane i uruchom ponownie", "Usunąć dane aplikacji?",
     "Wszystkie wydarzenia i ustawienia zapisane w tej aplikacji zostaną usunięte. Tej czynności nie można "
     "cofnąć. Kalendarze urządzenia i kopie w chmurze pozostaną zachowane.",
     "Anuluj", "Usuń i uruchom ponownie",
     "Nie udało się usunąć danych. Sprawdź urządzenie i wolne miejsce, a następnie spróbuj ponownie."},
    {SystemLanguage::Russian, "Сбросить данные и перезапустить", "Сбросить данные приложения?",
     "Все события и настройки, сохранённые в этом приложении, будут удалены. Это действие нельзя отменить. "
     "Календари устройства и облачные резервные копии сохранятся.",
     "Отмена", "Удалить и перезапустить",
     "Не удалось сбросить данные. Проверьте устройство и свободное место и повторите попытку."},
    {SystemLanguage::Turkish, "Verileri sıfırla ve yeniden başlat", "Uygulama verileri sıfırlansın mı?",
     "Bu uygulamada kayıtlı tüm etkinlikler ve ayarlar silinecek. Bu işlem geri alınamaz. Cihaz takvimleri "
     "ve bulut yedekleri silinmez.",
     "İptal", "Sil ve yeniden başlat",
     "Veriler sıfırlanamadı. Cihazınızı ve boş depolama alanını kontrol edip tekrar deneyin."},
    {SystemLanguage::Thai, "ล้างข้อมูลและเริ่มใหม่", "ล้างข้อมูลแอปหรือไม่?",
     "กิจกรรมและการตั้งค่าทั้งหมดที่บันทึกในแอปนี้จะถูกลบ และไม่สามารถย้อนกลับได้ ปฏิทินในอุปกรณ์และข้อมูลสำรองบนคลาวด์จะไม่ถูกลบ",
     "ยกเลิก", "ลบและเริ่มใหม่", "ล้างข้อมูลไม่สำเร็จ โปรดตรวจสอบอุปกรณ์และพื้นที่ว่าง แล้วลองอีกครั้ง"},
    {SystemLanguage::Vietnamese, "Đặt lại dữ liệu và khởi động lại", "Đặt lại dữ liệu ứng dụng?",
     "Tất cả sự kiện và cài đặt lưu trong ứng dụng này sẽ bị xóa. Không thể hoàn tác thao tác này. Lịch trên "
     "thiết bị và bản sao lưu đám mây sẽ được giữ lại.",
     "Hủy", "Xóa và khởi động lại",
     "Không thể đặt lại dữ liệu. Hãy kiểm tra thiết bị và dung lượng trống, rồi thử lại."},
    {SystemLanguage::Indonesian, "Reset data dan mulai ulang", "Reset data aplikasi?",
     "Semua acara dan pengaturan yang tersimpan di aplikasi ini akan dihapus. Tindakan ini tidak dapat "
     "dibatalkan. Kalender perangkat dan cadangan cloud tidak akan dihapus.",
     "Batal", "Hapus dan mulai ulang",
     "Data tidak dapat direset. Periksa perangkat dan ruang penyimpanan, lalu coba lagi."},
    {SystemLanguage::Hindi, "डेटा रीसेट करके फिर शुरू करें", "ऐप का डेटा रीसेट करें?",
     "इस ऐप में सहेजे गए सभी इवेंट और सेटिंग मिटा दिए जाएंगे। इसे वापस नहीं किया जा सकता। डिवाइस के कैलेंडर और क्लाउड बैकअप "
     "नहीं मिटाए जाएंगे।",
     "रद्द करें", "मिटाकर फिर शुरू करें", "डेटा रीसेट नहीं हो सका। डिवाइस और उपलब्ध स्टोरेज जांचें, फिर दोबारा कोशिश करें."},
};

// Walks the rows from the top and answers the first whose language matches, so a second row for
// the same language would never be reached. Taking the array by reference lets the compiler deduce
// N, and one template serves both tables; an array has at least one element, so rows[0] exists.
// The result refers to the row in the table, not to a copy, and stays valid because the tables
// live as long as the program. With a caller's local array it would dangle once that array is
// gone.
template <class Row, std::size_t N> const Row& RowOf(const Row (&rows)[N], SystemLanguage language) {
    // Korean is found at the fifth comparison and Hindi, the last row, at the nineteenth, so a
    // plain scan does without an index that would have to be kept in step with the tables.
    for (const Row& row : rows) {
        if (row.language == language) {
            return row;
        }
    }
    // Reached only when no row matched: an unlisted language costs 19 comparisons and then gets
    // English, while English itself already returns from the loop at the first one. Another row
    // moved to the top would become the fallback.
    return rows[0];
}

} // namespace

// The texts are copied out of the table, so the caller may keep or change the message freely. For
// an unlisted language the result equals the English message under BootErrorMessage's operator==,
// so it does not tell whether the fallback was used.
BootErrorMessage BootErrorText::Get(SystemLanguage language) {
    const ErrorRow& row = RowOf(kErrorRows, language);
    // std::string takes a string_view only through an explicit constructor, so each conversion is
    // written out. The order must follow the members of BootErrorMessage: title, message,
    // retryButton.
    return {std::string(row.title), std::string(row.message), std::string(row.retryButton)};
}

// Asks for the language anew at each call instead of keeping it, then goes through the overload
// above, with the same fallback to English.
BootErrorMessage BootErrorText::Get() {
    return Get(SystemLanguageUtil::Current());
}

// Takes the same path as Get, through the other table and with the same fallback. The language
// comes from the caller: for a reset question that matches the error message beside it, both calls
// need the same value.
BootResetMessage BootErrorText::GetReset(SystemLanguage language) {
    const ResetRow& row = RowOf(kResetRows, language);
    // All six values are strings, so the compiler would not notice two of them in the wrong order.
    // This list goes by position and has to change together with BootResetMessage.
    return {std::string(row.resetButton),  std::string(row.title),         std::string(row.message),
            std::string(row.cancelButton), std::string(row.confirmButton), std::string(row.failedMessage)};
}

} // namespace Marrowgate::Boot
