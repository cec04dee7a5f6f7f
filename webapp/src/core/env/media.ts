import { serviceBaseUrl } from "../config";

/** A picture or file path of the service as an address: absolute ones as they are. */
export function mediaUrl(path: string, baseUrl: string = serviceBaseUrl()): string {
  return path.startsWith("http") ? path : `${baseUrl}${path}`;
}
