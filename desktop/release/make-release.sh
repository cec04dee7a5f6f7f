#!/usr/bin/env bash
# Packs a built application folder into a signed release for the desktop updater:
#   <out>/boltwise-<version>-<platform>.tar.gz          the archive (one folder, "boltwise")
#   <out>/boltwise-<version>-<platform>.tar.gz.minisig  its minisign signature
#   <out>/boltwise-<version>-manifest.json              the update manifest for the update server
set -euo pipefail

usage() {
    cat <<'USAGE'
usage: make-release.sh --app-dir DIR --version X.Y.Z --base-url https://HOST/PATH
                       [--secret-key FILE] [--out DIR] [--notes TEXT] [--pub-date RFC3339]
                       [--platform TARGET-ARCH]

  --app-dir     the built application folder (the program and what it ships with)
  --version     the release's semantic version, without a leading "v"
  --base-url    the HTTPS address the archive will be served from (its folder)
  --secret-key  the minisign secret key; default $BOLTWISE_SIGNING_KEY. A key with a
                password asks for it on the terminal.
  --out         where the three files go (default: the current folder)
  --notes       release notes shown with the offer
  --pub-date    publication time (default: now, UTC)
  --platform    the manifest's platform key (default: this machine, e.g. linux-x86_64)
USAGE
}

die() {
    echo "make-release.sh: $*" >&2
    exit 1
}

# A JSON string literal; control characters other than tab and line ends are refused.
json_string() {
    local text=$1
    local rest=${text//[$'\t\n\r']/}
    [[ ! $rest =~ [[:cntrl:]] ]] || die "control characters are not allowed in: $text"
    text=${text//\\/\\\\}
    text=${text//\"/\\\"}
    text=${text//$'\n'/\\n}
    text=${text//$'\r'/\\r}
    text=${text//$'\t'/\\t}
    printf '"%s"' "$text"
}

machine_platform() {
    case "$(uname -m)" in
    x86_64 | amd64) echo "linux-x86_64" ;;
    aarch64 | arm64) echo "linux-aarch64" ;;
    i?86) echo "linux-x86" ;;
    arm*) echo "linux-arm" ;;
    *) die "no platform key for processor $(uname -m); pass --platform" ;;
    esac
}

app_dir="" version="" base_url="" out_dir="." notes="" pub_date="" platform=""
secret_key=${BOLTWISE_SIGNING_KEY:-}
while (($#)); do
    case "$1" in
    --app-dir) app_dir=${2?} ;;
    --version) version=${2?} ;;
    --base-url) base_url=${2?} ;;
    --secret-key) secret_key=${2?} ;;
    --out) out_dir=${2?} ;;
    --notes) notes=${2?} ;;
    --pub-date) pub_date=${2?} ;;
    --platform) platform=${2?} ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; die "unknown argument: $1" ;;
    esac
    shift 2
done

semver='^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)(-[0-9A-Za-z.-]+)?(\+[0-9A-Za-z.-]+)?$'
[[ -n $app_dir && -n $version && -n $base_url ]] || { usage >&2; exit 1; }
[[ -d $app_dir ]] || die "no such folder: $app_dir"
[[ $version =~ $semver ]] || die "not a semantic version: $version"
[[ $base_url == https://* ]] || die "the base URL must use https: $base_url"
[[ -n $secret_key ]] || die "no secret key: pass --secret-key or set BOLTWISE_SIGNING_KEY"
[[ -f $secret_key ]] || die "no such secret key file: $secret_key"
command -v minisign >/dev/null || die "minisign is not installed (apt-get install minisign)"
platform=${platform:-$(machine_platform)}
[[ $platform =~ ^[a-z]+-[a-z0-9_]+$ ]] || die "not a platform key: $platform"
pub_date=${pub_date:-$(date -u +%Y-%m-%dT%H:%M:%SZ)}
# The updater refuses a manifest whose date does not parse, so every check would fail.
rfc3339='^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?(Z|[+-][0-9]{2}:[0-9]{2})$'
if ! [[ $pub_date =~ $rfc3339 ]] || ! date -d "$pub_date" >/dev/null 2>&1; then
    die "not an RFC 3339 date-time such as 2026-01-31T09:30:00Z: $pub_date"
fi

mkdir -p "$out_dir"
archive_name="boltwise-$version-$platform.tar.gz"
archive="$out_dir/$archive_name"
manifest="$out_dir/boltwise-$version-manifest.json"

staging=$(mktemp -d)
trap 'rm -rf -- "$staging"' EXIT
cp -R -- "$app_dir" "$staging/boltwise"
# The updater only ever replaces a folder that carries this file.
printf '%s\n' "$version" >"$staging/boltwise/.boltwise-release"
tar --sort=name --owner=0 --group=0 --numeric-owner -czf "$archive" -C "$staging" boltwise

minisign -S -s "$secret_key" -m "$archive" -x "$archive.minisig" \
    -t "boltwise $version $platform $archive_name" >/dev/null
signature=$(base64 -w0 <"$archive.minisig")

# Each value is escaped first: a refusal inside a command substitution would not stop the script.
version_json=$(json_string "$version")
notes_json=$(json_string "$notes")
pub_date_json=$(json_string "$pub_date")
platform_json=$(json_string "$platform")
url_json=$(json_string "${base_url%/}/$archive_name")
signature_json=$(json_string "$signature")
printf '{\n  "version": %s,\n  "notes": %s,\n  "pub_date": %s,\n  "platforms": {\n    %s: {\n      "url": %s,\n      "signature": %s\n    }\n  }\n}\n' \
    "$version_json" "$notes_json" "$pub_date_json" "$platform_json" "$url_json" "$signature_json" \
    >"$manifest"

echo "$archive"
echo "$archive.minisig"
echo "$manifest"
