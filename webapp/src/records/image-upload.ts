/**
 * Image uploads: a chosen picture is scaled down in the browser to fit a preset
 * box (never up), re-encoded as JPEG, and posted as the form part "file" straight
 * to the Remote service with the user's bearer token.
 */
import { getSDK } from "../core/api/client";
import { BoltwiseError, isBoltwiseErrorLike } from "../core/errors/boltwise-error";
import { serviceBaseUrl } from "../core/config";

export interface ImagePreset {
  maxWidth: number;
  maxHeight: number;
  /** JPEG quality, 0 to 1. */
  quality: number;
}

export const IMAGE_PRESETS = {
  standard: { maxWidth: 1024, maxHeight: 1024, quality: 0.8 },
  large: { maxWidth: 1600, maxHeight: 1600, quality: 0.8 },
  full: { maxWidth: 1920, maxHeight: 1920, quality: 0.82 },
} as const satisfies Record<string, ImagePreset>;

export type ImagePresetName = keyof typeof IMAGE_PRESETS;

/** The size that fits the box with the same aspect ratio; a smaller image keeps its size. */
export function fitInBox(
  width: number,
  height: number,
  preset: Pick<ImagePreset, "maxWidth" | "maxHeight">,
): { width: number; height: number } {
  const scale = Math.min(1, preset.maxWidth / width, preset.maxHeight / height);
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

/** "photo.png" → "photo.jpg"; a name without extension gets one. */
export function jpegFileName(name: string): string {
  const dot = name.lastIndexOf(".");
  return `${dot > 0 ? name.slice(0, dot) : name}.jpg`;
}

/** Message of every upload failure; its text is "error.uploadFailed". */
export const UPLOAD_FAILED = "uploadFailed";

function uploadFailed(details: unknown, type = "BAD_REQUEST"): BoltwiseError {
  return new BoltwiseError({ message: UPLOAD_FAILED, type, source: "CLIENT", details });
}

/** The picture scaled to the preset and encoded as JPEG under its new name. */
export async function resizeImage(file: File, preset: ImagePreset): Promise<File> {
  const bitmap = await createImageBitmap(file);
  try {
    const size = fitInBox(bitmap.width, bitmap.height, preset);
    const canvas = document.createElement("canvas");
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext("2d");
    if (!context) throw uploadFailed({ reason: "no 2D canvas" });
    context.drawImage(bitmap, 0, 0, size.width, size.height);
    const blob = await new Promise<Blob | null>((done) =>
      canvas.toBlob(done, "image/jpeg", preset.quality),
    );
    if (!blob) throw uploadFailed({ reason: "JPEG encoding failed" });
    return new File([blob], jpegFileName(file.name), { type: "image/jpeg" });
  } finally {
    bitmap.close();
  }
}

/** Posts an already prepared file; the service's answer, or an "uploadFailed" error. */
export async function uploadFile<Answer = unknown>(path: string, file: File): Promise<Answer> {
  const token = await (await getSDK()).tokenManager.getAccessToken();
  const form = new FormData();
  form.append("file", file);
  let response: Response;
  try {
    response = await fetch(`${serviceBaseUrl()}${path}`, {
      method: "POST",
      body: form,
      credentials: "include",
      headers: token ? { Authorization: `Bearer ${token}` } : {},
    });
  } catch (error) {
    throw uploadFailed({ originalMessage: String(error) }, "NETWORK_ERROR");
  }
  const answer: unknown = await response.json().catch(() => null);
  if (!response.ok) {
    throw uploadFailed({
      status: response.status,
      originalMessage: isBoltwiseErrorLike(answer) ? answer.message : undefined,
    });
  }
  return answer as Answer;
}

/** Scales, encodes and uploads a picture chosen by the user. */
export async function uploadImage<Answer = unknown>(
  path: string,
  file: File,
  preset: ImagePreset,
): Promise<Answer> {
  return uploadFile<Answer>(path, await resizeImage(file, preset));
}
