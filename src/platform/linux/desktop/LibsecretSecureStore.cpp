#include "platform/linux/desktop/LibsecretSecureStore.h"
#include "platform/linux/Backends.h"

#include <libsecret/secret.h>

namespace kivrel::platform {

namespace {

constexpr char kService[] = "cn.brumel.kivrel";

const SecretSchema* schema()
{
    static const SecretSchema value = {
        "cn.brumel.kivrel.Secret",
        SECRET_SCHEMA_NONE,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

struct Attributes {
    explicit Attributes(const QString& key)
        : account(key.toUtf8())
        , table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(table, const_cast<char*>("service"), const_cast<char*>(kService));
        g_hash_table_insert(table, const_cast<char*>("account"), account.data());
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    QByteArray account;
    GHashTable* table;
};

// The session's Secret Service when it answers and its default collection
// can be used without a prompt; null otherwise. The reference is the
// caller's.
SecretService* usableService()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        g_clear_error(&error);
        return nullptr;
    }
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    const bool usable = collection && !error && !secret_collection_get_locked(collection);
    g_clear_error(&error);
    if (collection)
        g_object_unref(collection);
    if (!usable) {
        g_object_unref(service);
        return nullptr;
    }
    return service;
}

// One property of an object of the Secret Service, read from the daemon
// itself (not a proxy's cache); null when it cannot be read.
GVariant* serviceProperty(SecretService* service, const char* path, const char* interface, const char* name)
{
    GDBusProxy* proxy = G_DBUS_PROXY(service);
    GError* error = nullptr;
    GVariant* reply
        = g_dbus_connection_call_sync(g_dbus_proxy_get_connection(proxy), g_dbus_proxy_get_name(proxy), path,
            "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, name),
            G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    g_clear_error(&error);
    if (!reply)
        return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

// Whether some keyring of the service is locked, or the keyrings cannot be
// listed (then none can be vouched for). Each keyring's Locked property is
// asked on its own: loading the collections loads their items too, and that
// fails while another program deletes one of them.
bool anyCollectionLocked(SecretService* service)
{
    GVariant* paths = serviceProperty(
        service, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Collections");
    if (!paths || !g_variant_is_of_type(paths, G_VARIANT_TYPE_OBJECT_PATH_ARRAY)) {
        if (paths)
            g_variant_unref(paths);
        return true;
    }
    bool locked = false;
    GVariantIter iter;
    g_variant_iter_init(&iter, paths);
    const gchar* path = nullptr;
    while (!locked && g_variant_iter_next(&iter, "&o", &path)) {
        GVariant* value = serviceProperty(service, path, "org.freedesktop.Secret.Collection", "Locked");
        locked
            = !value || !g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) || g_variant_get_boolean(value);
        if (value)
            g_variant_unref(value);
    }
    g_variant_unref(paths);
    return locked;
}

} // namespace

bool LibsecretSecureStore::isAvailable() const
{
    SecretService* service = usableService();
    if (service)
        g_object_unref(service);
    return service != nullptr;
}

bool LibsecretSecureStore::write(const QString& key, const QByteArray& value)
{
    SecretService* service = usableService();
    if (!service)
        return false;
    Attributes attributes(key);
    SecretValue* secret
        = secret_value_new(value.isNull() ? "" : value.constData(), value.size(), "application/octet-stream");
    const QByteArray label = QStringLiteral("Kivrel: %1").arg(key).toUtf8();
    GError* error = nullptr;
    const gboolean ok = secret_service_store_sync(service, schema(), attributes.table,
        SECRET_COLLECTION_DEFAULT, label.constData(), secret, nullptr, &error);
    g_clear_error(&error);
    secret_value_unref(secret);
    g_object_unref(service);
    return ok;
}

bool LibsecretSecureStore::read(const QString& key, QByteArray* value)
{
    SecretService* service = usableService();
    if (!service)
        return false;
    Attributes attributes(key);
    GError* error = nullptr;
    SecretValue* secret = secret_service_lookup_sync(service, schema(), attributes.table, nullptr, &error);
    g_clear_error(&error);
    g_object_unref(service);
    if (!secret)
        return false;
    gsize length = 0;
    const gchar* bytes = secret_value_get(secret, &length);
    if (value)
        *value = QByteArray(bytes ? bytes : "", static_cast<qsizetype>(length));
    secret_value_unref(secret);
    return true;
}

bool LibsecretSecureStore::remove(const QString& key)
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        // No service: nothing can be stored, so nothing is left.
        g_clear_error(&error);
        return true;
    }
    Attributes attributes(key);
    secret_service_clear_sync(service, schema(), attributes.table, nullptr, &error);
    const bool serviceMissing = error && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN);
    bool ok = !error || serviceMissing;
    g_clear_error(&error);
    if (ok && !serviceMissing) {
        // Clearing skips what it cannot reach (items of a locked keyring):
        // the value is gone only when no item for the key is left, locked
        // ones included.
        GList* left = secret_service_search_sync(
            service, schema(), attributes.table, SECRET_SEARCH_ALL, nullptr, &error);
        ok = !error && !left;
        g_list_free_full(left, g_object_unref);
        g_clear_error(&error);
        // A keyring the daemon loaded locked (a restart before the login
        // password was given) keeps its items out of every search until it
        // is unlocked: with one of them locked, nothing says the item is gone.
        ok = ok && !anyCollectionLocked(service);
    }
    g_object_unref(service);
    return ok;
}

std::unique_ptr<ISecureStore> backends::makeSecureStore()
{
    return std::make_unique<LibsecretSecureStore>();
}

} // namespace kivrel::platform
